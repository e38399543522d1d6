// The yardstick of the start-up benchmark: a C++ program that links libstdc++ and
// nothing else, and writes one line through it.
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string name = argc > 0 ? argv[0] : "";
    std::cout << name.size() << '\n';
    return 0;
}
