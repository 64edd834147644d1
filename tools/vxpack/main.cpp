// Entry point of vxpack.
#include "Vxpack.h"

int main(int argc, char** argv) { return vxpack::main(argc, argv); }
