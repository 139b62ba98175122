/*
 * Passes the arguments to queldoMain and returns its result.
 */
#include "shell/queldo_main.h"

int main(int argc, char *argv[]) { return queldoMain(argc, argv); }
