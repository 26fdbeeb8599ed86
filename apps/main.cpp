/*
 * Passes the command line to bc::runApp and returns its result as the exit status.
 */
#include "platform/app/App.hpp"

int main(int argc, char** argv) { return bc::runApp(argc, argv); }
