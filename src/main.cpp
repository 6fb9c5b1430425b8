/*
 * Program entry: hands the command-line arguments to the application's run and returns its exit
 * code.
 */
#include "app/PlokApplication.h"

int main(int argc, char **argv)
{
    return PlokApplication::run(argc, argv);
}
