// The floor of the --version benchmark: a plain C++ program that prints one line.
#include <cstdio>

int main() {
    std::puts("Reactonomix v0.1.1");
    return 0;
}
