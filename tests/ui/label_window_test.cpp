// The window "Zutatenliste prüfen": F2 opens it, Prüfen fills the list from the terminal's
// own check, a chosen row moves the main window, Kopieren copies the terminal's answer, Esc
// closes it. What the check finds is the label reader's business and tested there.

#include "cli/command_line.h"
#include "db/app_error.h"
#include "picture/picture_reading.h"
#include "ui/label_window.h"
#include "ui/look.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace enummern;
using namespace enummern::testing;

namespace {

// Four additives (Windows-1252 bytes): one with a warning a label must carry, one no longer
// allowed, two plain ones.
TestDatabase Additives() {
  return TestDatabase({
      "E100  Kurkumin",
      "Aus der Gelbwurz. Vegan.",
      "Farbstoff",
      "Senf",
      "Keine bekannt",
      "E102  Tartrazin",
      "Synthetisch. Vegan.",
      "Farbstoff",
      "S\xFC\xDFwaren",
      "Pflichthinweis: \x84Kann Aktivit\xE4t und Aufmerksamkeit bei Kindern beeintr\xE4\x63htigen\x93.",
      "E120  Echtes Karmin",
      "Aus Schildl\xE4usen. Tierischen Ursprungs, nicht vegetarisch.",
      "Farbstoff",
      "Joghurt",
      "-",
      "E128  Rot 2G",
      "Synthetisch. Vegan.",
      "In der EU nicht mehr zugelassen.",
      "-",
      "-",
      "E330  Citronens\xE4ure",
      "Aus Zucker vergoren. Vegan.",
      "S\xE4uerungsmittel",
      "Getr\xE4nke",
      "-",
  });
}

// A label as a web shop prints it: the additives out of database order, one unknown number.
const char* const kLabel = "Zutaten: Zucker, Säuerungsmittel: Citronensäure; Farbstoffe: E 128, "
                           "Tartrazin, Echtes Karmin; Stabilisator: E 999.";

// Opens the label window with F2 in the main window and waits until it is active.
ui::LabelWindow& OpenWithF2(ui::MainWindow& f) {
  Activate(f);
  QTest::keyClick(SearchField(f), Qt::Key_F2);
  ui::LabelWindow* window = f.labelWindow();
  EXPECT_NE(window, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  return *window;
}

QStringList Rows(const ui::LabelWindow& d) {
  QStringList rows;
  for (int k = 0; k < ResultList(d)->topLevelItemCount(); ++k) {
    rows << ResultList(d)->topLevelItem(k)->text(0);
  }
  return rows;
}

// What `enummern --ingredients TEXT` writes: standard output, then standard error.
std::string TerminalAnswer(const TestDatabase& db, const std::string& text) {
  cli::TerminalContext context;
  context.database = [&] { return DatabasePaths::FromBase(db.base()); };
  const cli::TerminalResult r = cli::RunTerminal({"--ingredients", text}, context);
  return r.out + r.err;
}

} // namespace

TEST(LabelWindow, F2OpensItBesideTheMainWindowWithTheFocusInTheTextBox) {
  auto db = Additives();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  EXPECT_TRUE(SearchField(f)->toolTip().contains("F2")) << "the key can be found";
  EXPECT_EQ(f.labelWindow(), nullptr);
  ui::LabelWindow& d = OpenWithF2(f);
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Zutatenliste prüfen"));
  EXPECT_FALSE(d.isModal());
  EXPECT_EQ(QApplication::focusWidget(), ListEdit(d));
  EXPECT_LT(d.minimumWidth(), d.width());
  EXPECT_LT(d.minimumHeight(), d.height());
  EXPECT_GE(d.minimumWidth(), 300);
  for (QWidget* control :
       std::initializer_list<QWidget*>{ListEdit(d), ResultList(d), CheckButton(d), CopyButton(d), ExitButton(d)}) {
    const QString name = control->accessibleName().isEmpty() ? control->property("text").toString().remove('&')
                                                             : control->accessibleName();
    EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
  }
  EXPECT_TRUE(CheckButton(d)->toolTip().contains("Alt+P"));

  // The main window goes on taking keys; F2 again brings the same window back.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Next1();
  EXPECT_EQ(NumberField(f)->text(), "E102");
  QTest::keyClick(SearchField(f), Qt::Key_F2);
  EXPECT_EQ(f.labelWindow(), &d);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
}

TEST(LabelWindow, PruefenListsTheAdditivesInLabelOrderAndARowLeadsToItsEntry) {
  auto db = Additives();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  // A search under way, to see it start afresh.
  SearchField(f)->setText("E");
  QTest::mouseClick(SearchButton(f), Qt::LeftButton);
  QTest::mouseClick(SearchButton(f), Qt::LeftButton);
  ASSERT_GT(f.browser().searchPosition(), 0);

  ui::LabelWindow& d = OpenWithF2(f);
  ListEdit(d)->insertPlainText(QString::fromUtf8(kLabel)); // as Ctrl+V does
  QTest::keyClick(ListEdit(d), Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ResultList(d)->topLevelItemCount() > 0; }, 2000));
  const QStringList rows = Rows(d);
  ASSERT_GE(rows.size(), 5) << rows.join('\n').toStdString();
  EXPECT_TRUE(rows[0].startsWith("E330  Citronen")) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].startsWith("E128  Rot 2G")) << rows[1].toStdString();
  EXPECT_TRUE(rows[2].startsWith("E102  Tartrazin")) << rows[2].toStdString();
  EXPECT_TRUE(rows[3].startsWith("E120  Echtes Karmin")) << rows[3].toStdString();
  EXPECT_TRUE(rows[3].contains("nicht vegetarisch")) << "the diet statement";
  EXPECT_TRUE(rows.contains("E-Nummer 'E999' nicht gefunden")) << "what the list names but the data lacks is said";
  EXPECT_EQ(QApplication::focusWidget(), ResultList(d));
  EXPECT_EQ(ResultList(d)->currentItem(), ResultList(d)->topLevelItem(0));

  // The warning, the withdrawal and the animal origin are in the row in words and stand out
  // in colour, as the legend under the list says; plain rows do not.
  const auto colour = [&](int k) { return ResultList(d)->topLevelItem(k)->foreground(0).color(); };
  EXPECT_TRUE(rows[1].contains("in der EU nicht mehr zugelassen"));
  EXPECT_TRUE(rows[2].contains(QString::fromUtf8("Warnhinweis: „Kann Aktivität")));
  EXPECT_EQ(colour(1), ui::WarningRed());
  EXPECT_EQ(colour(2), ui::WarningRed());
  EXPECT_EQ(colour(3), ui::WarningRed());
  EXPECT_NE(colour(0), ui::WarningRed());
  EXPECT_TRUE(Legend(d)->isVisible());
  EXPECT_TRUE(Legend(d)->text().contains("nicht vegetarisch")) << Legend(d)->text().toStdString();

  // The verdict for the whole label closes the list.
  EXPECT_TRUE(rows.contains("Zusammenfassung:")) << rows.join('\n').toStdString();
  EXPECT_TRUE(rows.last().startsWith("Allergene:")) << rows.last().toStdString();
  EXPECT_TRUE(rows.contains(QString::fromUtf8("Ernährung: nicht vegetarisch – E120 Echtes Karmin")))
      << rows.join('\n').toStdString();

  // In the narrowest window every row wider than the list breaks into lines instead of
  // losing its end.
  d.resize(d.minimumSize());
  QApplication::processEvents();
  const QFontMetrics metrics(ResultList(d)->font());
  int broken = 0;
  for (int k = 0; k < ResultList(d)->topLevelItemCount(); ++k) {
    QTreeWidgetItem* row = ResultList(d)->topLevelItem(k);
    if (QFontMetrics(row->font(0).resolve(ResultList(d)->font())).horizontalAdvance(row->text(0)) >
        ResultList(d)->viewport()->width()) {
      ++broken;
      EXPECT_GE(ResultList(d)->visualItemRect(row).height(), 2 * metrics.height()) << row->text(0).toStdString();
    }
  }
  EXPECT_GE(broken, 2) << "the rows with a warning and the one of Echtes Karmin";

  // Enter on the third row: the main window shows Tartrazin as the scroll bar would, and the
  // search starts afresh; the label window stays open.
  QTest::keyClick(ResultList(d), Qt::Key_Down);
  QTest::keyClick(ResultList(d), Qt::Key_Down);
  QTest::keyClick(ResultList(d), Qt::Key_Return);
  EXPECT_EQ(NumberField(f)->text(), "E102");
  EXPECT_EQ(NameField(f)->text(), "Tartrazin");
  EXPECT_EQ(CounterLabel(f)->text().trimmed(), "2/5");
  EXPECT_EQ(ScrollBar(f)->value(), 2);
  EXPECT_EQ(f.browser().current(), 2);
  EXPECT_EQ(f.browser().searchPosition(), 0);
  EXPECT_EQ(f.browser().searchRestart(), 1);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f)) << "the main window comes to the front";
  EXPECT_TRUE(d.isVisible());

  // A double click on the first row, and a row without an entry, which leads nowhere.
  QTreeWidgetItem* first = ResultList(d)->topLevelItem(0);
  const QPoint at = ResultList(d)->visualItemRect(first).center();
  QTest::mouseClick(ResultList(d)->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(ResultList(d)->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(NumberField(f)->text(), "E330");
  // Keys go to the active window: the user comes back to the label window first.
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  ResultList(d)->setCurrentItem(ResultList(d)->topLevelItem(static_cast<int>(rows.indexOf("Zusammenfassung:"))));
  QTest::keyClick(ResultList(d), Qt::Key_Return);
  EXPECT_EQ(NumberField(f)->text(), "E330");
}

TEST(LabelWindow, KopierenCopiesWhatTheTerminalAnswersForTheSameList) {
  auto db = Additives();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ui::LabelWindow& d = OpenWithF2(f);
  struct Case {
    const char* name;
    const char* list;
  };
  const Case cases[] = {
      {"additives and an unknown number", kLabel},
      {"nothing found", "Zucker, Salz, Wasser"},
  };
  for (const Case& c : cases) {
    QApplication::clipboard()->setText("vorher");
    ListEdit(d)->setPlainText(QString::fromUtf8(c.list));
    ListEdit(d)->setFocus();
    QTest::keyClick(ListEdit(d), Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(ListEdit(d), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(ListEdit(d)->toPlainText(), QString::fromUtf8(c.list)) << c.name << ": Alt+Q and Ctrl+Enter type nothing";
    QTest::keyClick(ResultList(d), Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::clipboard()->text() != "vorher"; }, 2000));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), TerminalAnswer(db, c.list)) << c.name;
  }
  EXPECT_TRUE(Rows(d).front().contains("Keine Zusatzstoffe")) << "nothing found is one row that says so";
  EXPECT_EQ(Rows(d)[1], "Zusammenfassung:") << "and the verdict over the words it read";
}

TEST(LabelWindow, EscAndExitCloseItAndClosingTheMainWindowTakesItAlong) {
  auto db = Additives();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ui::LabelWindow& d = OpenWithF2(f);
  QTest::keyClick(ListEdit(d), Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(f.isVisible());

  OpenWithF2(f);
  QTest::keyClick(ListEdit(d), Qt::Key_X, Qt::AltModifier); // an access key clicks its button a moment later
  EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 2000));

  OpenWithF2(f);
  f.close();
  EXPECT_FALSE(d.isVisible()) << "no window is left to keep the program running";
}

TEST(LabelWindow, EnterAndKeypadEnterClickTheFocusedButton) {
  auto db = Additives();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                       std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
    ui::LabelWindow& d = OpenWithF2(f);
    ResultList(d)->clear();
    ListEdit(d)->setPlainText(QString::fromUtf8(kLabel));
    QTest::keyClick(ListEdit(d), Qt::Key_Tab);
    ASSERT_EQ(d.focusWidget(), CheckButton(d));
    QTest::keyClick(CheckButton(d), key, modifiers);
    EXPECT_FALSE(Rows(d).isEmpty()) << key << ": Enter on Prüfen checks the list";
    EXPECT_EQ(ListEdit(d)->toPlainText(), QString::fromUtf8(kLabel)) << key;
    ExitButton(d)->setFocus();
    QTest::keyClick(ExitButton(d), key, modifiers);
    EXPECT_FALSE(d.isVisible()) << key << ": Enter on Exit closes the window";
  }
}

TEST(LabelWindow, PruefenOnAnEmptyBoxAsksForAList) {
  auto db = Additives();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ui::LabelWindow& d = OpenWithF2(f);
  ListEdit(d)->setPlainText(QString::fromUtf8(kLabel));
  QTest::mouseClick(CheckButton(d), Qt::LeftButton);
  QApplication::clipboard()->setText("vorher");
  for (const char* empty : {"", " \n\t "}) {
    ListEdit(d)->setPlainText(QString::fromUtf8(empty));
    QTest::mouseClick(CheckButton(d), Qt::LeftButton);
    EXPECT_EQ(Rows(d), QStringList{QString::fromUtf8("Bitte eine Zutatenliste einfügen.")});
    EXPECT_EQ(QApplication::focusWidget(), ListEdit(d)) << "the list goes in there";
    d.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher") << "the last answer is not copied for an empty list";
  }
}

TEST(LabelWindow, RemembersPlaceAndSizeAndComesBackOnTheScreen) {
  auto db = Additives();
  WindowFixture w(db);
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  {
    ui::MainWindow& f = w.Start();
    ui::LabelWindow& d = OpenWithF2(f);
    d.resize(d.minimumWidth() + 20, d.minimumHeight() + 10);
    d.move(room.left() + 40, room.top() + 30);
    QTest::keyClick(ListEdit(d), Qt::Key_Escape);
    f.close();
  }
  EXPECT_EQ(w.Setting("LabelLeft"), std::to_string(room.left() + 40));
  EXPECT_EQ(w.Setting("LabelTop"), std::to_string(room.top() + 30));
  {
    ui::MainWindow& f = w.Start();
    ui::LabelWindow& d = OpenWithF2(f);
    EXPECT_EQ(d.pos(), QPoint(room.left() + 40, room.top() + 30)) << "where it was closed";
    EXPECT_EQ(d.width(), d.minimumWidth() + 20);
    EXPECT_EQ(d.height(), d.minimumHeight() + 10);
    f.close();
  }
  // Stored for a larger screen, or edited by hand: all of it on this screen.
  w.SetSetting("LabelLeft", std::to_string(room.right() - 10));
  w.SetSetting("LabelTop", std::to_string(room.top() - 500));
  w.SetSetting("LabelWidth", std::to_string(room.width() * 2));
  w.SetSetting("LabelHeight", std::to_string(room.height() + 300));
  ui::MainWindow& f = w.Start();
  ui::LabelWindow& d = OpenWithF2(f);
  EXPECT_TRUE(room.contains(d.frameGeometry())) << d.frameGeometry().x() << "," << d.frameGeometry().y() << " "
                                                << d.frameGeometry().width() << "x" << d.frameGeometry().height();
  EXPECT_LE(d.minimumHeight(), d.height());
}

// Where the program's folder takes no index and the user's cache holds it, the label window
// reads the index the opening chose, and answers as the terminal does.
TEST(LabelWindow, ReadsTheIndexTheOpeningChoseAsTheTerminalDoes) {
  auto db = Additives();
  TempDir home;
  WriteBytes(home.File("install"), "");
  WindowFixture w(db);
  w.env.database.index = home.File("install/KXB.idx"); // below a regular file: no folder takes it
  w.env.database.cacheFolder = home.File("cache/enummern");
  ui::MainWindow& f = w.Start();
  ASSERT_TRUE(f.browser().paths().index.starts_with(home.File("cache/enummern/")));
  ui::LabelWindow& d = OpenWithF2(f);
  ListEdit(d)->setPlainText(QString::fromUtf8(kLabel));
  d.Check();
  const QStringList rows = Rows(d);
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_TRUE(rows.join('\n').contains("E102  Tartrazin")) << rows.join('\n').toStdString();
  EXPECT_TRUE(rows.join('\n').contains("Kann Aktivit")) << "the warning a label must carry";

  cli::TerminalContext context;
  context.database = [&] { return w.env.database; };
  const cli::TerminalResult r = cli::RunTerminal({"--ingredients", kLabel}, context);
  EXPECT_EQ(d.AnswerText().toStdString(), r.out + r.err);
}

namespace {

// The fixture shows "Zutaten: Zucker, Säuerungsmittel: Citronensäure, Emulgator: Sojalecithin,
// Farbstoff: E 102." on a coloured pack.
const std::string kPackPicture = std::string(ENUMMERN_PICTURES) + "/label-pack.png";

bool WaitUntilRead(const ui::LabelWindow& d) {
  // A reading takes Tesseract about a second, several under the sanitizers.
  return QTest::qWaitFor([&] { return !d.reading(); }, 60000);
}

#ifdef ENUMMERN_PICTURE_MODULE
std::optional<std::string> ReadWithModule(const std::string& bytes, std::stop_token stop) {
  return picture::ReadPictureText(bytes, stop, ENUMMERN_PICTURE_MODULE);
}
#endif

} // namespace

#ifdef ENUMMERN_PICTURE_MODULE
TEST(LabelWindow, APicturePastedIsReadAsideAndGivesTheTerminalsRows) {
  auto db = Additives();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ui::LabelWindow& d = OpenWithF2(f);
  d.SetPictureReader(ReadWithModule);
  EXPECT_EQ(PictureButton(d)->text(), QString::fromUtf8("&Bild…"));
  EXPECT_TRUE(PictureButton(d)->toolTip().contains("Alt+B"));

  // As a screenshot tool leaves it: the PNG's bytes as image/png.
  auto* data = new QMimeData;
  data->setData("image/png", QByteArray::fromStdString(ReadBytes(kPackPicture)));
  QApplication::clipboard()->setMimeData(data);
  ListEdit(d)->setPlainText("alter Text");
  ListEdit(d)->setFocus();
  QTest::keyClick(ListEdit(d), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(d.reading()) << "the reading runs aside, the window goes on";
  EXPECT_TRUE(BusyLabel(d)->isVisible());
  EXPECT_FALSE(CheckButton(d)->isEnabled());
  EXPECT_TRUE(ListEdit(d)->isReadOnly());

  ASSERT_TRUE(WaitUntilRead(d));
  EXPECT_EQ(QApplication::focusWidget(), ResultList(d));
  EXPECT_FALSE(BusyLabel(d)->isVisible());
  EXPECT_TRUE(CheckButton(d)->isEnabled());
  EXPECT_TRUE(ListEdit(d)->toPlainText().contains(QString::fromUtf8("Citronensäure")))
      << ListEdit(d)->toPlainText().toStdString();

  cli::TerminalContext context;
  context.database = [&] { return DatabasePaths::FromBase(db.base()); };
  context.pictureText = [](const std::string& name) {
    return ReadWithModule(ReadBytes(name), {}).value_or(std::string());
  };
  const cli::TerminalResult terminal = cli::RunTerminal({"--ingredients-image", kPackPicture}, context);
  EXPECT_EQ(d.AnswerText().toStdString(), terminal.out + terminal.err);
  EXPECT_TRUE(Rows(d).front().startsWith(QString::fromUtf8("E330  Citronensäure"))) << Rows(d).front().toStdString();

  // With the focus in the list of results Ctrl+V reads the picture too.
  d.SetPictureReader([](const std::string&, std::stop_token) { return std::optional<std::string>("E 102"); });
  QTest::keyClick(ResultList(d), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntilRead(d));
  EXPECT_EQ(ListEdit(d)->toPlainText(), "E 102");
}

#endif

TEST(LabelWindow, EscEndsAReadingAndADroppedPictureReplacesTheList) {
  auto db = Additives();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ui::LabelWindow& d = OpenWithF2(f);

  // A reading that only ends when it is told to.
  d.SetPictureReader([](const std::string&, std::stop_token stop) -> std::optional<std::string> {
    for (int k = 0; k < 2000 && !stop.stop_requested(); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  });
  ListEdit(d)->setPlainText("Zucker");
  d.ReadPicture("Bild");
  QTest::qWait(50);
  ASSERT_TRUE(d.reading());
  QTest::keyClick(ListEdit(d), Qt::Key_Escape);
  EXPECT_FALSE(d.reading());
  EXPECT_TRUE(d.isVisible()) << "Esc ends the reading, not the window";
  EXPECT_FALSE(BusyLabel(d)->isVisible());
  EXPECT_EQ(ListEdit(d)->toPlainText(), "Zucker");

  struct Case {
    const char* name;
    ui::LabelWindow::PictureReader reader;
    QString firstRow;
    QString text; // the text box afterwards
  };
  std::string given;
  const Case cases[] = {
      {"text read",
       [&](const std::string& bytes, std::stop_token) -> std::optional<std::string> {
         given = bytes;
         return "Farbstoff: E 102,\nCitronens\u00E4ure";
       },
       "E102  Tartrazin", QString::fromUtf8("Farbstoff: E 102,\nCitronensäure")},
      {"no text", [](const std::string&, std::stop_token) { return std::optional<std::string>(" \n"); },
       "Im Bild wurde kein Text erkannt", "Zucker"},
      {"failure",
       [](const std::string&, std::stop_token) -> std::optional<std::string> {
         throw AppError(ErrorKind::Faulty, "Kein lesbares Bild");
       },
       "Kein lesbares Bild", "Zucker"},
  };
  for (const Case& c : cases) {
    ListEdit(d)->setPlainText("Zucker");
    d.SetPictureReader(c.reader);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(kPackPicture))});
    // Dragged over the list of results and let go there.
    const QPoint at = ResultList(d)->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&d, &enter);
    EXPECT_TRUE(enter.isAccepted()) << c.name;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&d, &drop);
    ASSERT_TRUE(WaitUntilRead(d)) << c.name;
    ASSERT_FALSE(Rows(d).isEmpty()) << c.name;
    EXPECT_TRUE(Rows(d).front().startsWith(c.firstRow)) << c.name << ": " << Rows(d).front().toStdString();
    EXPECT_EQ(ListEdit(d)->toPlainText(), c.text) << c.name;
    delete data;
  }
  EXPECT_EQ(given, ReadBytes(kPackPicture)) << "the dropped file's bytes";
}
