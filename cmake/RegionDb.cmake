# Builds the region database (provinces, cities, areas) from the committed CSVs
# in resources/region/ at build time.
#
#   include(cmake/RegionDb.cmake)
#   plok_add_region_db(<target> <out.db>)
#
# Defines the host tool target make_region_db (once) and a custom target
# <target> that (re)generates <out.db> whenever a CSV or the tool changes.
# A relative <out.db> is taken relative to the current binary directory.
# Expects find_package(SQLite3 REQUIRED) to have been called already.

# Captured at include time: inside a function CMAKE_CURRENT_LIST_DIR names the
# caller's directory instead.
set(_PLOK_REGION_DB_TOOL_SOURCE "${CMAKE_CURRENT_LIST_DIR}/../tools/make_region_db.cpp")

function(plok_add_region_db TARGET_NAME OUT_DB)
    if(NOT TARGET SQLite::SQLite3)
        message(FATAL_ERROR "plok_add_region_db: find_package(SQLite3 REQUIRED) must come first")
    endif()

    if(NOT TARGET make_region_db)
        add_executable(make_region_db "${_PLOK_REGION_DB_TOOL_SOURCE}")
        target_link_libraries(make_region_db PRIVATE SQLite::SQLite3)
        target_compile_features(make_region_db PRIVATE cxx_std_20)
        # A plain C++ tool: keep Qt's code generators away from it even when
        # the project turns them on globally.
        set_target_properties(make_region_db PROPERTIES
            AUTOMOC OFF
            AUTOUIC OFF
            AUTORCC OFF)
    endif()

    get_filename_component(_out "${OUT_DB}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    get_filename_component(_out_dir "${_out}" DIRECTORY)

    set(_region_dir "${PROJECT_SOURCE_DIR}/resources/region")
    set(_csvs
        "${_region_dir}/provinces.csv"
        "${_region_dir}/cities.csv"
        "${_region_dir}/areas.csv")

    add_custom_command(
        OUTPUT "${_out}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${_out_dir}"
        COMMAND make_region_db ${_csvs} "${_out}"
        DEPENDS ${_csvs} make_region_db
        COMMENT "Generating region database ${OUT_DB}"
        VERBATIM)
    add_custom_target(${TARGET_NAME} DEPENDS "${_out}")
endfunction()
