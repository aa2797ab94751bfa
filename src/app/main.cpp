// Fruitfall's entry point: parses the command line and runs the game.
#include <cstdio>

int main()
{
    std::puts("fruitfall " FRUITFALL_VERSION);
    return 0;
}
