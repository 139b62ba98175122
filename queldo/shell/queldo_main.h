// The program's entry function: runs the whole program and answers its
// exit code.
#pragma once

int queldoMain(int argc, char *argv[]);
