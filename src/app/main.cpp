// Fruitfall's entry point: parses the command line and runs the game.
#include "app/CommandLine.h"
#include "app/Game.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = ff::ParseCommandLine(args, error);
    if (!commandLine)
    {
        std::cerr << "fruitfall: " << error << "\n";
        return 2;
    }
    if (commandLine->Help)
    {
        std::cout << ff::UsageText();
        return 0;
    }
    if (commandLine->Version)
    {
        std::cout << "fruitfall " << FRUITFALL_VERSION << "\n";
        return 0;
    }
    return ff::RunGame(*commandLine, argv[0]);
}
