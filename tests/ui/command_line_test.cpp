// Which command lines run the window, print a text, or are refused.

#include <QTest>

#include "ui/command_line.h"

using rzy::ui::CommandLine;
using rzy::ui::ReadCommandLine;

Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void readsTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("says");  // part of the text
    using Action = CommandLine::Action;
    QTest::newRow("nothing") << QStringList{} << Action::Run << "";
    QTest::newRow("Qt's options") << QStringList{"-platform", "xcb", "--style=fusion", "-reverse", "-display", ":1",
                                                 "-qwindowgeometry", "800x500", "--stylesheet", "a.qss"}
                                  << Action::Run << "";
    QTest::newRow("help") << QStringList{"--help"} << Action::Help << "Usage: reflection-zy";
    QTest::newRow("help after Qt's options") << QStringList{"-style", "Fusion", "-h"} << Action::Help << "-style NAME";
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << "reflection-zy 1.00\n";
    QTest::newRow("version before an unknown one") << QStringList{"--version", "--bogus"} << Action::Version << "1.00";
    QTest::newRow("unknown") << QStringList{"--bogus"} << Action::Error << "unknown option '--bogus'";
    QTest::newRow("a value taken as an option") << QStringList{"-platform=xcb"} << Action::Error
                                                << "unknown option '-platform=xcb'";
    QTest::newRow("no value") << QStringList{"-display"} << Action::Error << "'-display' needs a value";
    QTest::newRow("a file") << QStringList{"sheet.txt"} << Action::Error << "unexpected argument 'sheet.txt'";
  }
  void readsTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const CommandLine read = ReadCommandLine(arguments);
    QTEST(read.action, "action");
    QVERIFY2(read.text.contains(says), qPrintable(read.text));
    if (read.action == CommandLine::Action::Error) QCOMPARE(read.text.count('\n'), 1);
  }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
