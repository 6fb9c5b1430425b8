# Fresh private homes for a test run: HOMES_ROOT/<test>/run (mode 0700) for each test in TESTS.
file(REMOVE_RECURSE "${HOMES_ROOT}")
foreach(test ${TESTS})
    file(MAKE_DIRECTORY "${HOMES_ROOT}/${test}/run")
    file(CHMOD "${HOMES_ROOT}/${test}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
