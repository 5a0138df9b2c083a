/*
 * Tests the host's text conversion, windows, engine start and class registration against two fakes
 * that write into one call list, so that order can be checked across both. Many tests open a
 * window, clear the list, cause one event and compare what was recorded. init builds new fakes for
 * each run, but the class registry is one object for the whole process, so a test must leave it
 * without windows. Handles are predictable: the first window is #1 and the first engine view
 * #1001.
 */
#include "fake_engine_library.h"
#include "fake_window_system.h"
#include "win_common/host_log.h"
#include "win_common/host_window.h"
#include "win_common/utf8_text.h"
#include "win_common/window_class_registry.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

using winhost::HostWindow;
using winhost::Win32Window;
using winhost::WindowClassRegistry;
namespace WindowMessage = winhost::WindowMessage;

// These types serve as data columns, which QTest passes by meta-type.
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)
Q_DECLARE_METATYPE(std::u16string)
Q_DECLARE_METATYPE(std::vector<std::u16string>)
Q_DECLARE_METATYPE(FakeEngineLibrary::Failure)

namespace {

// The expected texts below spell these values out, as in "10,10 1280x720", so a change here has to
// be repeated there.
const winhost::LogicalPoint hostOrigin{10, 10};
const winhost::LogicalSize hostSize{1280, 720};
const std::string hostTitle = "Korvel Club";

// The calls that start with `prefix`.
QStringList callsStartingWith(const QStringList &calls, const QString &prefix) {
  QStringList matching;
  for (const QString &call : calls) {
    // Matching at the start matters: "register" finds "register class" and "register class
    // refused" but not "unregister class".
    if (call.startsWith(prefix)) {
      matching << call;
    }
  }
  return matching;
}

} // namespace

class TestWinHost : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void utf16IsConvertedToUtf8_data();
  void utf16IsConvertedToUtf8();
  void argumentsDropTheProgramName_data();
  void argumentsDropTheProgramName();

  void windowIsScaledToTheMonitorDpi_data();
  void windowIsScaledToTheMonitorDpi();
  void titleBarFollowsTheAppTheme_data();
  void titleBarFollowsTheAppTheme();
  void windowStaysHiddenUntilTheFirstFrame();
  void pluginsAreRegisteredInOrder();
  void openingFailsWithoutTheEngine_data();
  void openingFailsWithoutTheEngine();
  void openingFailsWithoutANativeWindow();
  void closingReleasesTheEngineAndEndsTheLoop_data();
  void closingReleasesTheEngineAndEndsTheLoop();
  void windowClassIsRegisteredOncePerProcess_data();
  void windowClassIsRegisteredOncePerProcess();
  void openingAgainReplacesTheNativeWindow();
  void messagesReachTheWindow_data();
  void messagesReachTheWindow();
  void engineSeesMessagesFirst();

private:
  // Both fakes keep a reference to this list, so it is declared before them and destroyed after
  // them.
  QStringList calls_;
  std::unique_ptr<FakeWindowSystem> system_;
  std::unique_ptr<FakeEngineLibrary> engine_;
};

// QTest calls this before every data row as well as before every plain test, so handles start
// again at #1 and #1001 in each.
void TestWinHost::init() {
  calls_.clear();
  system_ = std::make_unique<FakeWindowSystem>(calls_);
  engine_ = std::make_unique<FakeEngineLibrary>(calls_);
  // Log lines join the same list under a "log " prefix, which lets a test check where they fall
  // among the window and engine calls.
  winhost::setHostLogSink([this](std::string_view line) {
    calls_ << QStringLiteral("log ") + QString::fromUtf8(line);
  });
  // Every test starts from a process without windows: an earlier one left none behind.
  QCOMPARE(WindowClassRegistry::instance().activeWindows(), 0);
  QVERIFY(!WindowClassRegistry::instance().isRegistered());
}

void TestWinHost::cleanup() {
  // The sink captures this object, so it is replaced by an empty function before the fakes go. The
  // windows are locals of the tests and are already destroyed by now.
  winhost::setHostLogSink({});
  engine_.reset();
  system_.reset();
}

// The rule behind the last four rows: one unpaired surrogate empties the whole result, so even the
// valid letters around it are dropped.
void TestWinHost::utf16IsConvertedToUtf8_data() {
  QTest::addColumn<std::u16string>("text");
  QTest::addColumn<QByteArray>("utf8");
  QTest::newRow("empty") << std::u16string() << QByteArray();
  QTest::newRow("ascii") << std::u16string(u"b c") << QByteArray("b c");
  // The expected bytes are split into two literals because a hex escape takes in all hex digits
  // that follow; the "a" of "and" would otherwise be read as part of \xB1.
  QTest::newRow("two bytes") << std::u16string(u"ñandú")
                             << QByteArray("\xC3\xB1"
                                           "and\xC3\xBA");
  QTest::newRow("three bytes") << std::u16string(u"€") << QByteArray("\xE2\x82\xAC");
  // In UTF-16 this character is the pair D83C DFBE. The rows below use the same two halves alone
  // or swapped.
  QTest::newRow("surrogate pair") << std::u16string(u"🎾") << QByteArray("\xF0\x9F\x8E\xBE");
  QTest::newRow("lone high surrogate")
      << std::u16string{u'a', char16_t(0xD83C), u'b'} << QByteArray();
  QTest::newRow("high surrogate at the end")
      << std::u16string{u'a', char16_t(0xD83C)} << QByteArray();
  QTest::newRow("lone low surrogate") << std::u16string{char16_t(0xDFBE), u'a'} << QByteArray();
  QTest::newRow("pair in the wrong order")
      << std::u16string{char16_t(0xDFBE), char16_t(0xD83C)} << QByteArray();
}

void TestWinHost::utf16IsConvertedToUtf8() {
  QFETCH(std::u16string, text);
  QFETCH(QByteArray, utf8);
  QCOMPARE(QByteArray::fromStdString(winhost::utf16ToUtf8(text)), utf8);
}

void TestWinHost::argumentsDropTheProgramName_data() {
  QTest::addColumn<std::vector<std::u16string>>("commandLine");
  QTest::addColumn<QStringList>("arguments");
  QTest::newRow("two arguments") << std::vector<std::u16string>{u"quorvane", u"a", u"b c"}
                                 << QStringList{"a", "b c"};
  QTest::newRow("no arguments") << std::vector<std::u16string>{u"quorvane"} << QStringList();
  // With an empty command line there is no program name to drop, and the result must be empty as
  // well.
  QTest::newRow("nothing at all") << std::vector<std::u16string>{} << QStringList();
  // The unreadable argument becomes an empty string instead of vanishing, so "ñ" stays the third
  // argument.
  QTest::newRow("lone surrogate keeps its place")
      << std::vector<std::u16string>{u"quorvane", u"a", {char16_t(0xD800)}, u"ñ"}
      << QStringList{"a", "", "ñ"};
}

void TestWinHost::argumentsDropTheProgramName() {
  QFETCH(std::vector<std::u16string>, commandLine);
  QFETCH(QStringList, arguments);
  QStringList converted;
  for (const std::string &argument : winhost::argumentsAfterProgramName(commandLine)) {
    converted << QString::fromStdString(argument);
  }
  QCOMPARE(converted, arguments);
}

void TestWinHost::windowIsScaledToTheMonitorDpi_data() {
  QTest::addColumn<unsigned>("dpi");
  QTest::addColumn<QString>("outer");
  QTest::newRow("96") << 96u << "10,10 1280x720";
  // The scale is 120/96 = 1.25, applied to origin and size: 10 becomes 12.5 and is cut to 12, 1280
  // becomes 1600 and 720 becomes 900.
  QTest::newRow("120, 12.5 truncated") << 120u << "12,12 1600x900";
  QTest::newRow("144") << 144u << "15,15 1920x1080";
  // At 168/96 = 1.75 the origin is 17.5. The expected 17 shows truncation again, where rounding
  // would give 18.
  QTest::newRow("168") << 168u << "17,17 2240x1260";
}

void TestWinHost::windowIsScaledToTheMonitorDpi() {
  QFETCH(unsigned, dpi);
  QFETCH(QString, outer);
  system_->dpi = dpi;
  Win32Window window(*system_);
  QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));
  // The monitor is the one nearest to the origin as asked for, before any scaling.
  QCOMPARE(callsStartingWith(calls_, "dpi"), QStringList{"dpi near 10,10"});
  // The full list is compared, so a second create call would fail the test too.
  QCOMPARE(callsStartingWith(calls_, "create"), QStringList{"create #1 \"Korvel Club\" " + outer});
}

void TestWinHost::titleBarFollowsTheAppTheme_data() {
  QTest::addColumn<std::optional<std::uint32_t>>("atStart");
  QTest::addColumn<QStringList>("startTheme");
  QTest::addColumn<std::optional<std::uint32_t>>("afterChange");
  QTest::addColumn<QStringList>("changedTheme");
  // An empty optional is the setting not being there, which is different from its being 0.
  const std::optional<std::uint32_t> missing;
  QTest::newRow("0 is dark, then 1 is light")
      << std::optional<std::uint32_t>(0) << QStringList{"title bar dark #1"}
      << std::optional<std::uint32_t>(1) << QStringList{"title bar light #1"};
  QTest::newRow("1 is light, then 0 is dark")
      << std::optional<std::uint32_t>(1) << QStringList{"title bar light #1"}
      << std::optional<std::uint32_t>(0) << QStringList{"title bar dark #1"};
  // The second half of this row takes the setting away: no title bar call is expected, so the
  // light bar set at the start stays.
  QTest::newRow("any other number is light")
      << std::optional<std::uint32_t>(2) << QStringList{"title bar light #1"} << missing
      << QStringList();
  QTest::newRow("missing leaves it unchanged, until it appears")
      << missing << QStringList() << std::optional<std::uint32_t>(0)
      << QStringList{"title bar dark #1"};
}

void TestWinHost::titleBarFollowsTheAppTheme() {
  QFETCH(std::optional<std::uint32_t>, atStart);
  QFETCH(QStringList, startTheme);
  QFETCH(std::optional<std::uint32_t>, afterChange);
  QFETCH(QStringList, changedTheme);
  system_->appsUseLightThemeValue = atStart;
  Win32Window window(*system_);
  QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));
  QCOMPARE(callsStartingWith(calls_, "title bar"), startTheme);

  // Without this the calls made while opening would be counted as the answer to the message below.
  calls_.clear();
  system_->appsUseLightThemeValue = afterChange;
  // The message carries no colour or theme. The window is expected to read the setting again when
  // it arrives.
  QCOMPARE(system_->send(window.nativeWindow(), WindowMessage::dwmColorizationColorChanged), 0);
  QCOMPARE(callsStartingWith(calls_, "title bar"), changedTheme);
}

void TestWinHost::windowStaysHiddenUntilTheFirstFrame() {
  winhost::EngineProject project = winhost::EngineProject::fromDataFolder("data");
  // The second argument contains a space. The fake joins arguments with "|", so "a|b c" proves
  // that it was not split in two.
  project.entryPointArguments = {"a", "b c"};
  HostWindow window(*system_, *engine_, project);
  QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));

  // The order is the point of this list. The engine is created at the client size, 1280-16 by
  // 720-39, and the frame callback is asked for before the redraw that may bring the frame. No
  // "show" appears yet.
  const QStringList opening{
      "register class",
      "dpi near 10,10",
      "create #1 \"Korvel Club\" 10,10 1280x720",
      "engine 1264x681 on data\\app.so with [a|b c]",
      "parent #1001 to #1",
      "move #1001 to 0,0 1264x681",
      "focus #1001",
      "after next frame",
      "redraw",
  };
  // Plug-in and log lines are left out here; pluginsAreRegisteredInOrder checks them.
  QStringList withoutPlugins;
  for (const QString &call : calls_) {
    if (!call.startsWith("registrar") && !call.startsWith("log")) {
      withoutPlugins << call;
    }
  }
  QCOMPARE(withoutPlugins, opening);

  calls_.clear();
  engine_->drawFrame();
  // The window is shown by the callback that was waiting for the first frame.
  QCOMPARE(calls_, (QStringList{"frame", "show #1"}));
  calls_.clear();
  engine_->drawFrame();
  // The callback was used up by the first frame, so a second one must not show the window again.
  QCOMPARE(calls_, QStringList{"frame"});
}

void TestWinHost::pluginsAreRegisteredInOrder() {
  HostWindow window(*system_, *engine_, winhost::EngineProject::fromDataFolder("data"));
  QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));
  QStringList registration;
  for (const QString &call : calls_) {
    if (call.startsWith("registrar") || call.startsWith("log")) {
      registration << call;
    }
  }
  const QString skipped = QStringLiteral(": no library in this build, nothing registered");
  // ErrorReporting asks for its registrar like the others but has no "log" line after it. The
  // whole sequence is fixed, so adding, removing or moving a plug-in means changing this list.
  QCOMPARE(registration, (QStringList{
                             "registrar FileSelection",
                             "log [Plugins] FileSelection" + skipped,
                             "registrar FirebaseAuthentication",
                             "log [Plugins] FirebaseAuthentication" + skipped,
                             "registrar FirebaseCore",
                             "log [Plugins] FirebaseCore" + skipped,
                             "registrar SecureStorage",
                             "log [Plugins] SecureStorage" + skipped,
                             "registrar ErrorReporting",
                             "registrar Sharing",
                             "log [Plugins] Sharing" + skipped,
                             "registrar UrlLaunching",
                             "log [Plugins] UrlLaunching" + skipped,
                         }));
  // The plug-ins come after the engine exists and before its view goes into the window.
  QVERIFY(calls_.indexOf("registrar FileSelection") >
          calls_.indexOf(QRegularExpression("^engine ")));
  // indexOf gives -1 for a text that is not there, so a missing parent call fails this check. The
  // log line itself was already confirmed by the comparison above.
  QVERIFY(calls_.indexOf("log [Plugins] UrlLaunching" + skipped) <
          calls_.indexOf("parent #1001 to #1"));
}

// The engine can fail at three points: no controller is returned, or the controller returns null
// for its engine or for its view. Opening must fail the same way in each.
void TestWinHost::openingFailsWithoutTheEngine_data() {
  QTest::addColumn<FakeEngineLibrary::Failure>("failure");
  QTest::newRow("no controller") << FakeEngineLibrary::Failure::noController;
  QTest::newRow("no engine") << FakeEngineLibrary::Failure::noEngine;
  QTest::newRow("no view") << FakeEngineLibrary::Failure::noView;
}

void TestWinHost::openingFailsWithoutTheEngine() {
  QFETCH(FakeEngineLibrary::Failure, failure);
  engine_->failure = failure;
  {
    // The inner block ends the window's life before the last checks. While it lives, the native
    // window exists, hidden and not yet destroyed, although opening has failed.
    HostWindow window(*system_, *engine_, winhost::EngineProject::fromDataFolder("data"));
    QVERIFY(!window.openWindow(hostTitle, hostOrigin, hostSize));
    QCOMPARE(callsStartingWith(calls_, "registrar"), QStringList());
    QCOMPARE(callsStartingWith(calls_, "show"), QStringList());
    QCOMPARE(callsStartingWith(calls_, "destroy"), QStringList());
  }
  // The hidden native window goes with the object, and with it the class.
  QCOMPARE(callsStartingWith(calls_, "destroy"), QStringList{"destroy #1"});
  // The class has to come last, as the system refuses to unregister it while a window exists.
  QCOMPARE(calls_.last(), "unregister class");
}

void TestWinHost::openingFailsWithoutANativeWindow() {
  system_->refuseCreation = true;
  HostWindow window(*system_, *engine_, winhost::EngineProject::fromDataFolder("data"));
  QVERIFY(!window.openWindow(hostTitle, hostOrigin, hostSize));
  // The class is registered before creation is tried, and the engine is not asked for at all. The
  // window object is still alive here, so no "unregister class" appears.
  QCOMPARE(calls_, (QStringList{"register class", "dpi near 10,10", "create refused"}));
}

void TestWinHost::closingReleasesTheEngineAndEndsTheLoop_data() {
  QTest::addColumn<bool>("exitOnClose");
  QTest::addColumn<QStringList>("closing");
  // The engine is released while the window is handling its destroy message, before the loop is
  // told to quit. Without exit on close the same steps happen and only the quit is absent.
  QTest::newRow("exit on close") << true << QStringList{"destroy #1", "engine released", "quit 0"};
  QTest::newRow("stays in the loop") << false << QStringList{"destroy #1", "engine released"};
}

void TestWinHost::closingReleasesTheEngineAndEndsTheLoop() {
  QFETCH(bool, exitOnClose);
  QFETCH(QStringList, closing);
  {
    HostWindow window(*system_, *engine_, winhost::EngineProject::fromDataFolder("data"));
    QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));
    window.setExitOnClose(exitOnClose);
    // Lets the waiting first-frame callback run, so the window is closed after being shown and the
    // "show" line is cleared away with the rest.
    engine_->drawFrame();
    calls_.clear();

    system_->userCloses(window.nativeWindow());
    // One comparison covers both the calls and their order, and would also catch the engine being
    // released twice.
    QCOMPARE(calls_, closing);
    QCOMPARE(window.nativeWindow(), nullptr);
    // The class stays while the window object lives.
    QVERIFY(system_->classRegistered());
    calls_.clear();
  }
  QCOMPARE(calls_, QStringList{"unregister class"});
}

void TestWinHost::windowClassIsRegisteredOncePerProcess_data() {
  // Steps on two window objects, 0 and 1: "+" constructs, "o" opens, "c" closes, "-" destroys.
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("classCalls");
  QTest::newRow("one window") << QStringList{"+0", "o0", "-0"}
                              << QStringList{"register class", "unregister class"};
  // Destroying window 0 leaves window 1 in need of the class, so only "-1" may unregister it.
  QTest::newRow("two windows, the first goes first")
      << QStringList{"+0", "o0", "+1", "o1", "-0", "-1"}
      << QStringList{"register class", "unregister class"};
  // "c0" and "c1" destroy the native windows, but the objects still count as users of the class.
  // It goes with "-0", the last of them.
  QTest::newRow("closed windows keep it while their objects live")
      << QStringList{"+0", "o0", "+1", "o1", "c0", "c1", "-1", "-0"}
      << QStringList{"register class", "unregister class"};
  QTest::newRow("registered again after the last window went")
      << QStringList{"+0", "o0", "-0", "+1", "o1", "-1"}
      << QStringList{"register class", "unregister class", "register class", "unregister class"};
  // Constructing a window is not enough to register the class; opening it is what does so.
  QTest::newRow("never opened, never registered") << QStringList{"+0", "-0"} << QStringList();
}

void TestWinHost::windowClassIsRegisteredOncePerProcess() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, classCalls);
  std::unique_ptr<Win32Window> windows[2];
  for (const QString &step : steps) {
    // The second character picks the object and the first the action: "o1" opens windows[1]. A
    // slot must be constructed with "+" before "o" or "c" uses it.
    auto &window = windows[step.at(1).digitValue()];
    switch (step.at(0).toLatin1()) {
    case '+':
      window = std::make_unique<Win32Window>(*system_);
      break;
    case 'o':
      QVERIFY(window->openWindow(hostTitle, hostOrigin, hostSize));
      break;
    case 'c':
      window->closeWindow();
      break;
    case '-':
      window.reset();
      break;
    }
  }
  // Refused attempts also start with "register", so trying to register a class that is already
  // there fails here, although the filter below leaves refusals out.
  QCOMPARE(callsStartingWith(calls_, "register"), callsStartingWith(classCalls, "register"));
  QStringList classChanges;
  for (const QString &call : calls_) {
    if ((call.startsWith("register") || call.startsWith("unregister")) &&
        !call.endsWith("refused")) {
      classChanges << call;
    }
  }
  QCOMPARE(classChanges, classCalls);
  // All step lists destroy what they construct, so the count must be back at 0 for the next row's
  // init.
  QCOMPARE(WindowClassRegistry::instance().activeWindows(), 0);
}

void TestWinHost::openingAgainReplacesTheNativeWindow() {
  Win32Window window(*system_);
  QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));
  calls_.clear();
  QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));
  // The old window is destroyed before the new one is created, and the monitor is asked again. No
  // class line appears, since the object keeps the class across both openings.
  QCOMPARE(calls_, (QStringList{"destroy #1", "dpi near 10,10",
                                "create #2 \"Korvel Club\" 10,10 1280x720"}));
  // The fake does not use handles twice, so the second window is 2 and cannot be confused with the
  // first.
  QCOMPARE(window.nativeWindow(), reinterpret_cast<winhost::NativeWindow>(2));
}

void TestWinHost::messagesReachTheWindow_data() {
  QTest::addColumn<bool>("withChildView");
  QTest::addColumn<unsigned>("message");
  QTest::addColumn<QStringList>("handling");
  // The view gets the whole client area of the 1280x720 window: 1264x681 at 0,0.
  QTest::newRow("size fills the client area with the view")
      << true << WindowMessage::size << QStringList{"move #1001 to 0,0 1264x681"};
  QTest::newRow("size without a view") << false << WindowMessage::size << QStringList();
  QTest::newRow("activation focuses the view")
      << true << WindowMessage::activate << QStringList{"focus #1001"};
  QTest::newRow("activation without a view") << false << WindowMessage::activate << QStringList();
  // The numbers are those of the rectangle that the test passes with the message, not a new
  // calculation from the DPI.
  QTest::newRow("DPI change takes the suggested rectangle")
      << false << WindowMessage::dpiChanged << QStringList{"place #1 at 20,30 1600x900"};
  // Close is not handled by the plain window itself: the default procedure gets it, and the fake's
  // version only records it, so nothing is destroyed.
  QTest::newRow("anything else gets the default processing")
      << false << WindowMessage::close << QStringList{"default 0x0010 #1"};
}

void TestWinHost::messagesReachTheWindow() {
  QFETCH(bool, withChildView);
  QFETCH(unsigned, message);
  QFETCH(QStringList, handling);
  Win32Window window(*system_);
  QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));
  if (withChildView) {
    // The number only has to be recognisable in the recorded text; no engine exists in this test.
    window.setChildView(reinterpret_cast<winhost::NativeWindow>(1001));
  }
  calls_.clear();
  // The message carries the address of this local, so it must live until send returns. It is
  // passed in every row, and the DPI row is the one that expects its numbers.
  const winhost::PhysicalRect suggested{20, 30, 1600, 900};
  const auto lparam = reinterpret_cast<winhost::LParam>(&suggested);
  QCOMPARE(system_->send(window.nativeWindow(), message, 0, lparam), 0);
  QCOMPARE(calls_, handling);
}

void TestWinHost::engineSeesMessagesFirst() {
  // Set before opening, though the engine is asked about this message only when it is sent below.
  engine_->answeredMessages = {WindowMessage::close};
  HostWindow window(*system_, *engine_, winhost::EngineProject::fromDataFolder("data"));
  QVERIFY(window.openWindow(hostTitle, hostOrigin, hostSize));
  calls_.clear();

  // The 1 is the fake engine's own answer, handed back unchanged. The single recorded line shows
  // that the default procedure was not reached after it.
  QCOMPARE(system_->send(window.nativeWindow(), WindowMessage::close), 1);
  QCOMPARE(calls_, QStringList{"engine answered 0x0010"});
  calls_.clear();
  QCOMPARE(system_->send(window.nativeWindow(), WindowMessage::fontChange), 0);
  // The engine leaves this message unanswered, so the host has the fonts reloaded and then still
  // passes the message on to the default procedure.
  QCOMPARE(calls_, (QStringList{"fonts reloaded", "default 0x001d #1"}));
}

// The windows here exist only in the fake, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestWinHost)
#include "test_win_host.moc"
