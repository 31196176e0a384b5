/*
 * Runs the server process: it reads the options, loads the saved state, seeds demo data if asked
 * to and no document is stored, and then listens and reports the port. Each stage needs the one
 * before it, and a failure prints one line to stderr and ends the process with code 1.
 */
#include "DemoData.h"
#include "DevServer.h"
#include "FeatureDemoData.h"
#include "SyncedDocument.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QSaveFile>

#include <cstdio>

using namespace lumora::devserver;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "lumora-devserver: %s\n", qUtf8Printable(message));
    return 1;
}

// Written atomically: a script waiting for the file never reads half a number.
bool writePortFile(const QString &path, quint16 port, QString *error)
{
    QSaveFile file(path);
    // commit() comes last because only it puts the temporary file in place; after an earlier
    // failure the path still holds what it held before.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(port) + '\n') < 0 || !file.commit()) {
        *error = u"无法写入端口文件 %1：%2"_qs.arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"lumora-devserver"_qs);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Local stand-in for the Lumora REST server (127.0.0.1 only)."_qs);
    parser.addHelpOption();
    // The default is the app's own default server, so the two find each other with no options.
    const QCommandLineOption portOption(u"port"_qs, u"Port to listen on (default 8765); 0 picks a free one."_qs,
                                        u"N"_qs, u"8765"_qs);
    const QCommandLineOption passwordOption(u"password"_qs, u"The password every request must carry (required)."_qs,
                                            u"P"_qs);
    const QCommandLineOption dataOption(u"data"_qs, u"JSON file to load the state from and save it to."_qs, u"FILE"_qs);
    const QCommandLineOption demoOption(u"demo"_qs, u"Seed demo data when there is no synced document yet."_qs);
    const QCommandLineOption portFileOption(u"port-file"_qs, u"Write the port listened on into FILE."_qs, u"FILE"_qs);
    parser.addOptions({portOption, passwordOption, dataOption, demoOption, portFileOption});
    // process() ends the program itself on --help or an unknown option, so the code below sees
    // only options that parsed.
    parser.process(app);

    bool portValid = false;
    const uint port = parser.value(portOption).toUInt(&portValid);
    // 70000 parses as an unsigned integer, and without the range check the cast to quint16 further
    // down would turn it into 4464.
    if (!portValid || port > 65535)
        return fail(u"--port 需要 0 到 65535 之间的整数"_qs);
    const QString password = parser.value(passwordOption);
    if (password.isEmpty())
        return fail(u"必须用 --password 指定密码"_qs);

    DevServer server(password, parser.value(dataOption));
    QString error;
    if (!server.loadData(&error))
        return fail(error);
    if (parser.isSet(demoOption) && !hasDocument(server.store())) {
        // One moment serves both seeders, so their dates agree even when the program starts at
        // midnight.
        const QDateTime now = QDateTime::currentDateTime();
        writeDocument(server.store(), demoDocument(now));
        seedFeatureDemo(server.store(), now.date());
        // Saved before listening, so a data file that can't be written stops the start while no
        // client is connected.
        if (!server.store().saveChanges(&error))
            return fail(error);
    }
    if (!server.start(quint16(port), &error))
        return fail(error);

    // The port file first: whoever sees the line below can count on the file.
    if (parser.isSet(portFileOption) && !writePortFile(parser.value(portFileOption), server.port(), &error))
        return fail(error);
    // The port comes from the server and not from the option, which may be 0 for a free one.
    std::printf("Listening on http://127.0.0.1:%u\n", unsigned(server.port()));
    // Output to a pipe is buffered in blocks, so without the flush a waiting script wouldn't see
    // the line while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
