/*
 * Turns the command line into StandinOptions, starts the server with them and enters the event
 * loop. Values are checked before the server is built: a bad number ends the program with code 2,
 * a port that cannot be opened with code 1, each with a message on stderr.
 */
#include "standin_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("club-standin"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Local stand-in of the club management service, on 127.0.0.1 only."));
  parser.addHelpOption();
  // Defaults are given as text, so they pass through the same conversion and checks as typed
  // values.
  const QCommandLineOption portOption(QStringLiteral("port"),
                                      QStringLiteral("Port to listen on; 0 picks a free one."),
                                      QStringLiteral("N"), QStringLiteral("8000"));
  const QCommandLineOption lifetimeOption(QStringLiteral("token-lifetime"),
                                          QStringLiteral("Lifetime of access tokens in seconds."),
                                          QStringLiteral("SECONDS"), QStringLiteral("3600"));
  const QCommandLineOption invoiceOption(
      QStringLiteral("invoice-delay"),
      QStringLiteral("How long reading a supplier invoice takes, in milliseconds."),
      QStringLiteral("MS"), QStringLiteral("1500"));
  const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                       QStringLiteral("Do not print a line per request."));
  parser.addOption(portOption);
  parser.addOption(lifetimeOption);
  parser.addOption(invoiceOption);
  const QCommandLineOption roundsOption(
      QStringLiteral("password-rounds"),
      QStringLiteral("PBKDF2 rounds of a password's key; fewer make sign-in cheaper."),
      QStringLiteral("N"), QString::number(AuthStore::defaultPasswordKeyRounds));
  parser.addOption(quietOption);
  parser.addOption(roundsOption);
  // Prints the help or an error and exits by itself on --help or an unknown option, so the code
  // below sees known options only.
  parser.process(application);

  QTextStream err(stderr);
  bool portOk = false;
  // Conversion yields 0 on failure, and 0 is also a valid port here, so only the flag tells "abc"
  // from "0".
  const uint port = parser.value(portOption).toUInt(&portOk);
  bool lifetimeOk = false;
  const int lifetime = parser.value(lifetimeOption).toInt(&lifetimeOk);
  // The upper limit protects the later cast to quint16, where 65536 would wrap to 0 and quietly
  // mean "pick a free port".
  if (!portOk || port > 65535) {
    err << "club-standin: --port needs a number from 0 to 65535" << Qt::endl;
    return 2;
  }
  bool invoiceOk = false;
  const int invoiceDelay = parser.value(invoiceOption).toInt(&invoiceOk);
  if (!invoiceOk || invoiceDelay < 0) {
    err << "club-standin: --invoice-delay needs a number of milliseconds, 0 or more" << Qt::endl;
    return 2;
  }
  if (!lifetimeOk || lifetime < 0) {
    err << "club-standin: --token-lifetime needs a number of seconds, 0 or more" << Qt::endl;
    return 2;
  }

  bool roundsOk = false;
  const int rounds = parser.value(roundsOption).toInt(&roundsOk);
  if (!roundsOk || rounds < 1) {
    err << "club-standin: --password-rounds needs a number, 1 or more" << Qt::endl;
    return 2;
  }

  StandinOptions options;
  options.passwordKeyRounds = rounds;
  options.accessLifetimeSeconds = lifetime;
  options.accessLog = !parser.isSet(quietOption);
  options.invoiceReadingDelayMs = invoiceDelay;
  StandinServer server(options);
  // The result is compared with 0 for failure; the requested port cannot serve for that, since it
  // may itself be 0.
  if (server.start(static_cast<quint16>(port)) == 0) {
    err << "club-standin: cannot listen on 127.0.0.1:" << port << Qt::endl;
    return 1;
  }
  // The test helper reads the port from this line.
  QTextStream(stdout) << "club-standin listening on " << server.baseUrl() << Qt::endl;
  return application.exec();
}
