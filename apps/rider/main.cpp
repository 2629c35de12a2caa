#include <cstdio>
int main() { std::puts("rider"); return 0; }
