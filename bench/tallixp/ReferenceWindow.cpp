// The references for the start-up benchmark, shown and painted, then "shown" on standard output:
// a bare Qt window, or (TALLIX_TEXT_WINDOW) the smallest window that shows one line of text.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#ifdef TALLIX_TEXT_WINDOW
    QLabel window(QStringLiteral("Hello"));
#else
    QWidget window;
#endif
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    std::puts("shown");
    std::fflush(stdout);
    return 0;
}
