// The second reference for the start-up benchmark: the smallest window that shows one line of
// text, shown and painted, then "shown" on standard output.
#include <QApplication>
#include <QLabel>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hello"));
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    std::puts("shown");
    std::fflush(stdout);
    return 0;
}
