#pragma once
// The program's command line: flags, subcommands and the main loop. main() only calls Run.
namespace app {
int Run(int argc, char** argv);
}
