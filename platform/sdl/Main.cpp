// Program entry of the SDL build.
int main() {
    return 0;
}
