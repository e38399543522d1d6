#include <cstdio>

int main() {
    std::puts("stackpop");
    return 0;
}
