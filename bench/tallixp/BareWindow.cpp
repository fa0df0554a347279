// The reference for the start-up benchmark: a bare Qt window, shown and painted, then "shown" on
// standard output.
#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    std::puts("shown");
    std::fflush(stdout);
    return 0;
}
