#include "support/test_program.h"

// Apart from the library of the tests' support, which benchmarks link with mains of their own.
int main(int argc, char *argv[]) { return runRegisteredTest(argc, argv); }
