// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/uServerOptions.h"

#include "server/uDatabaseTarget.h"

#include <QCommandLineParser>

std::optional<tServerOptions> ParseServerOptions(const QStringList& arguments, QString& message,
                                                 int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Receives the results that Stakkar uploads, checks them, stores them and "
        "shows the high score tables.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption database(
        "database",
        "Where results are stored: an SQLite file (default " + QString(kDefaultDatabaseFile) +
            " in the working folder) or postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME[?host=SOCKETDIR].",
        "target", kDefaultDatabaseFile);
    const QCommandLineOption listen("listen",
                                    "The address to listen on (default 127.0.0.1; 0.0.0.0 or :: for all).",
                                    "address", "127.0.0.1");
    const QCommandLineOption port("port",
                                  QString("The TCP port (default %1; 0 picks a free one).").arg(kDefaultPort),
                                  "number", QString::number(kDefaultPort));
    const QCommandLineOption rate(
        "uploads-per-minute", "Uploads one client address may send per minute (default 30).", "count", "30");
    const QCommandLineOption burst("upload-burst",
                                   "Uploads one client address may send at once before the rate applies "
                                   "(default 10).",
                                   "count", "10");
    parser.addOptions({database, listen, port, rate, burst});
    AddModerationOptions(parser);

    exitCode = 2;
    if (!parser.parse(arguments)) {
        message = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        message = parser.helpText();
        exitCode = 0;
        return std::nullopt;
    }
    tServerOptions options;
    if (!ParseModerationCommand(parser, options.Command, message)) {
        return std::nullopt;
    }
    options.Database = parser.value(database);
    if (!options.Listen.setAddress(parser.value(listen))) {
        message = "Not an IP address: " + parser.value(listen);
        return std::nullopt;
    }
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) {
        message = "Not a TCP port: " + parser.value(port);
        return std::nullopt;
    }
    options.Port = static_cast<quint16>(portNumber);
    options.UploadsPerMinute = parser.value(rate).toDouble(&ok);
    if (!ok || options.UploadsPerMinute <= 0) {
        message = "Not a positive number of uploads per minute: " + parser.value(rate);
        return std::nullopt;
    }
    options.UploadBurst = parser.value(burst).toDouble(&ok);
    if (!ok || options.UploadBurst < 1) {
        message = "Not a burst of one upload or more: " + parser.value(burst);
        return std::nullopt;
    }
    return options;
}
