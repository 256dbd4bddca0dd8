// Prints how many audio outputs Qt Multimedia finds in this environment, then their names, one
// a line: what the client's sound device sees when it opens.

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    QTextStream out(stdout);
    out << outputs.size() << '\n';
    for (const QAudioDevice& device : outputs) out << device.description() << '\n';
    return 0;
}
