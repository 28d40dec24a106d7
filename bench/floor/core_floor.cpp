// The floor of a command-line run: a QCoreApplication that prints one line.
// scripts/bench sets orvikctl's commands beside it.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("%s\n", qPrintable(QCoreApplication::applicationName()));
  return 0;
}
