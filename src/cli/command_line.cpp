#include "cli/command_line.h"

#include "cli/terminal_text.h"

#include "browse/entry_fields.h"
#include "browse/json_text.h"
#include "browse/lookup.h"
#include "db/app_error.h"
#include "db/cp1252.h"
#include "db/database_opening.h"
#include "db/entry_reader.h"
#include "db/index_builder.h"
#include "label/additive_filter.h"
#include "label/label_check.h"
#include "label/properties.h"
#include "program/identity.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace enummern::cli {
namespace {

constexpr const char* kShortUsage =
    "Aufruf: enummern [--json] [E-NUMMER... | --show E-NUMMER... | --ingredients [TEXT] |\n"
    "                 --ingredients-image BILD | --search WORT | --fulltext WORT | --list [FILTER...]]\n"
    "        oder   enummern --image-text BILD | --help | --version\n";

constexpr const char* kHelp =
    "Aufruf: enummern [E-NUMMER | OPTION]...\n"
    "\n"
    "Ohne Argumente öffnet das Programm sein Fenster.\n"
    "  --ingredients-window  öffnet dazu das Fenster \"Zutatenliste prüfen\" (im Hauptfenster\n"
    "                        F2): eine Zutatenliste einfügen und prüfen wie mit --ingredients,\n"
    "                        jeden Zusatzstoff mit Enter im Hauptfenster zeigen\n"
    "\n"
    "Mit anderen Argumenten antwortet es im Terminal aus derselben Datenbank:\n"
    "\n"
    "  E-NUMMER..., --show E-NUMMER...\n"
    "                        jeden Eintrag als Bericht ausgeben, wie ihn das Export-Fenster\n"
    "                        zeigt, getrennt durch eine Leerzeile. E330, e330, \"E 330\", E-330\n"
    "                        und 330 sind dieselbe Nummer. Eine Nummer ohne ihren Buchstaben\n"
    "                        (E160) zeigt die Einträge E160a, E160b ... je in einer Zeile.\n"
    "  --ingredients [TEXT]  die Zusatzstoffe einer Zutatenliste, aus TEXT oder, ohne TEXT\n"
    "                        oder mit -, von der Standardeingabe (eine Datei: < DATEI):\n"
    "                        in der Reihenfolge der Liste, jeder\n"
    "                        einmal, mit E-Nummer, Bezeichnung, Ernährungshinweis (vegan,\n"
    "                        vegetarisch ...), Pflichthinweisen der Verpackung und dem\n"
    "                        Vermerk, wenn der Stoff in der EU nicht mehr zugelassen ist.\n"
    "                        Gelesen werden E-Nummern in jeder Schreibweise der Etiketten\n"
    "                        (E 330, E330, e330, E 150 d, E160b(i), E-Nr. 551, gescannt\n"
    "                        E 41O) und die Namen der Etiketten aus dem Wortschatz des\n"
    "                        Programms, als ganze Wörter, mit Bindestrich, Leerzeichen oder\n"
    "                        zusammen; Gruppen wie \"Sulfite\" als Bereich (E220–E228).\n"
    "                        Jeder Posten nach einer Klasse wie \"Emulgator\" wird geprüft;\n"
    "                        was nicht gelesen werden kann, meldet \"nicht erkannt: Emulgator:\n"
    "                        …\" auf der Standardfehlerausgabe. Nährwerttabellen, \"ohne …\",\n"
    "                        Mengen (\"12 mg\") und Füllmengen (\"e 200 g\") ergeben nichts;\n"
    "                        eine fremdsprachige Liste meldet \"Die Zutatenliste scheint\n"
    "                        nicht deutsch zu sein\". Nach einer Leerzeile folgt die\n"
    "                        Zusammenfassung: Ernährung (was sie entscheidet: Gelatine,\n"
    "                        E120 …), Allergene aus Text und Zusatzstoffen, Spuren (\"Kann\n"
    "                        Spuren von … enthalten\") für sich. Jeder Pflichthinweis steht\n"
    "                        einmal, nur wo seine Bedingung gilt.\n"
    "  --ingredients-image BILD\n"
    "                        ebenso, aber die Zutatenliste aus einem Bild gelesen: einem\n"
    "                        Foto des Etiketts oder dem Bildschirmfoto eines Webshops (PNG,\n"
    "                        JPEG, TIFF, BMP, WebP, PNM); - liest das Bild von der\n"
    "                        Standardeingabe. Ein Name, den die Texterkennung um einen\n"
    "                        Buchstaben verfehlt, zählt als dieser Name.\n"
    "  --image-text BILD     nur den Text ausgeben, der im Bild gelesen wurde, zum\n"
    "                        Verbessern von Hand und für --ingredients\n"
    "  --search WORT         jeden Eintrag, dessen Nummer oder Bezeichnung WORT enthält,\n"
    "                        mit E-Nummer und Bezeichnung ausgeben\n"
    "  --fulltext WORT       ebenso, aber WORT in einer der fünf Zeilen des Eintrags\n"
    "  --list [FILTER...]    alle Einträge in der Reihenfolge der Datenbank ausgeben, mit\n"
    "                        FILTER nur die passenden (mehrere Filter gelten zusammen):\n"
    "    --class KLASSE      in der Klasse KLASSE (Farbstoff, Süßungsmittel, Emulgator …,\n"
    "                        die Funktionsklassen der EU, auch in der Mehrzahl)\n"
    "    --diet ERNÄHRUNG    vegan, vegetarisch (vegetarisch, nicht vegan), nicht-vegan\n"
    "                        (tierischen Ursprungs), nicht-vegetarisch oder unklar (je nach\n"
    "                        Herstellung tierischen oder pflanzlichen Ursprungs)\n"
    "    --azo               nur Azofarbstoffe\n"
    "    --allergen GRUPPE   kann ein Allergen dieser Gruppe bringen: gluten, krebstiere, ei,\n"
    "                        fisch, erdnuesse, soja, milch, schalenfruechte, sellerie, senf,\n"
    "                        sesam, sulfite, lupinen, weichtiere\n"
    "    --withdrawn         nur die in der EU nicht mehr zugelassenen\n"
    "    --authorised        nur die zugelassenen\n"
    "  --json                vor einer dieser Angaben: die Antwort als ein JSON-Dokument\n"
    "  -h, --help            diese Hilfe\n"
    "  --version             Version und Stand der Daten\n"
    "\n"
    "Groß- und Kleinschreibung zählen nicht. Bei der Suche und in Zutatenlisten dürfen Ä, Ö,\n"
    "Ü und ß auch als AE, OE, UE und SS geschrieben werden, und umgekehrt.\n"
    "\n"
    "Mit --json ist die Ausgabe (UTF-8) eine Liste von Objekten, eines je Zeile. Ein Eintrag\n"
    "hat die Felder \"Nummer\", \"Bezeichnung\", \"Herkunft\", \"Verwendung\",\n"
    "\"Hauptsächliche Produkte\" und \"Gesundheitliche Auswirkungen\" (null, wo kein Eintrag\n"
    "steht; Zeilenumbrüche als \\n). --search, --fulltext, --list und eine Nummer ohne\n"
    "Buchstaben geben nur \"Nummer\" und \"Bezeichnung\"; --list dazu \"Klassen\" (Liste),\n"
    "\"Ernährung\" (Text oder null), \"Azofarbstoff\" (true oder false), \"Allergene\" (Liste der\n"
    "Gruppen, die der Stoff bringen kann), \"Allergene je nach Herkunft\" (die davon, die von\n"
    "seiner Herkunft abhängen) und \"In der EU nicht mehr zugelassen\". --ingredients gibt \"Nummer\",\n"
    "\"Bezeichnung\", \"Ernährung\" (Text oder null), \"Pflichthinweise\" (Liste von Texten)\n"
    "und \"In der EU nicht mehr zugelassen\" (true oder false); eine unbekannte E-Nummer und ein\n"
    "nicht erkannter Teil stehen dahinter je als {\"Nicht erkannt\": \"…\"}, ein Hinweis als\n"
    "{\"Hinweis\": \"…\"}, zuletzt die\n"
    "Zusammenfassung als {\"Zusammenfassung\": {\"Ernährung\", \"Nicht vegetarisch\",\n"
    "\"Nicht vegan\", \"Je nach Herstellung\", \"Allergene\", \"Allergene je nach Herkunft\",\n"
    "\"Spuren\" (je {\"Gruppe\", \"Quellen\"}), \"Pflichthinweise\" (je {\"Art\", \"Wortlaut\",\n"
    "\"Bedingung\"})}}. Meldungen stehen\n"
    "auch dann auf der Standardfehlerausgabe; wurde nichts gefunden, ist die Liste leer.\n"
    "\n"
    "Beispiele:\n"
    "  enummern e330 \"E 300\" 951\n"
    "  enummern E160\n"
    "  enummern --ingredients \"Zucker, Säuerungsmittel: Citronensäure, Farbstoff: E 133\"\n"
    "  xclip -o -selection clipboard | enummern --ingredients   # was mit Strg+C kopiert ist\n"
    "  wl-paste | enummern --ingredients                        # ebenso unter Wayland\n"
    "  echo \"Zucker, E 330\" | enummern --ingredients -\n"
    "  enummern --ingredients-image etikett.jpg\n"
    "  xclip -selection clipboard -t image/png -o | enummern --ingredients-image -\n"
    "  enummern --fulltext phenylalanin\n"
    "  enummern --json --search carotin\n"
    "  enummern --list --class farbstoff --diet nicht-vegetarisch\n"
    "  enummern --list --allergen soja\n"
    "  enummern Zitronensäure\n"
    "\n"
    "Rückgabewert: 0 gefunden; 1 nichts gefunden, eine der E-Nummern nicht gefunden, ein Teil\n"
    "der Zutatenliste nicht erkannt oder nicht deutsch (die gefundenen Zusatzstoffe stehen\n"
    "trotzdem da), im Bild kein Text erkannt oder Fehler der Datenbank oder des Bildes;\n"
    "2 falscher Aufruf.\n";

Command Bad(std::string complaint) {
  Command bad;
  bad.values.push_back(std::move(complaint));
  return bad;
}

// "--show=E330" carries its value; "--show E330" takes the next argument, whatever it is.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& k, const std::string& name) {
  const std::string& a = args[k];
  if (a.rfind(name + "=", 0) == 0) {
    return a.substr(name.size() + 1);
  }
  if (a == name && k + 1 < args.size()) {
    return args[++k];
  }
  return std::nullopt;
}

bool IsOption(const std::string& a, const std::string& name) {
  return a == name || a.rfind(name + "=", 0) == 0;
}

// An unquoted "E 471" arrives as "E" and "471", "E 150 d" as three arguments: a lone E takes
// the number after it (and its letter standing apart) when together they read as one number.
std::size_t JoinedNumber(const std::vector<std::string>& args, std::size_t k, std::string& number) {
  if ((args[k] != "E" && args[k] != "e") || k + 1 >= args.size()) {
    return 0;
  }
  std::string joined = args[k];
  std::size_t taken = 0;
  for (std::size_t j = k + 1; j < args.size() && j <= k + 2; ++j) {
    joined += " " + args[j];
    if (NumberForm(joined) != joined) {
      number = joined;
      taken = j - k + 1;
    }
  }
  return taken;
}

// The E-numbers from args[k] on; an option among them is out of place.
Command Numbers(const std::vector<std::string>& args, std::size_t k, bool afterDashes, Command command) {
  command.action = Action::Show;
  while (k < args.size()) {
    if (args[k].empty()) {
      return Bad("leeres Argument");
    }
    if (!afterDashes && args[k][0] == '-') {
      return Bad("überzähliges Argument '" + ShownInput(args[k]) + "'");
    }
    std::string number;
    if (const std::size_t taken = JoinedNumber(args, k, number)) {
      command.values.push_back(number);
      k += taken;
    } else {
      command.values.push_back(args[k++]);
    }
  }
  return command;
}

// ---- Output ----

std::string Utf8(std::string_view bytes) {
  return cp1252::ToUtf8Lf(bytes);
}

std::string TerminalText(std::string_view message) {
  return cp1252::MessageToUtf8(message);
}

std::string HeadLine(const EntryHead& h) {
  return Utf8(h.name.empty() ? h.number : h.number + "  " + h.name) + '\n';
}

// The document: one object on each line.
std::string JsonList(const std::vector<std::string>& objects) {
  if (objects.empty()) {
    return "[]\n";
  }
  std::string out = "[\n";
  for (std::size_t k = 0; k < objects.size(); ++k) {
    out += "  " + objects[k] + (k + 1 < objects.size() ? ",\n" : "\n");
  }
  return out + "]\n";
}

std::string HeadJson(const EntryHead& h) {
  return JsonObject(
      {{FieldKey(Field::Number), JsonEntryText(h.number)}, {FieldKey(Field::Name), JsonEntryText(h.name)}});
}

std::string EntryJson(const Entry& e) {
  // The keys are the names of the fields; the data tool's show uses them too.
  std::vector<std::string> keys;
  std::vector<std::pair<std::string_view, std::string>> members;
  keys.reserve(kFieldCount);
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    const auto field = static_cast<Field>(k);
    keys.push_back(FieldKey(field));
    members.emplace_back(keys.back(), JsonEntryText(e[field]));
  }
  return JsonObject(members);
}

// The answer of a look-up, as text or as the items of one JSON list.
class Answer {
public:
  explicit Answer(bool json) : json_(json) {}

  // Starts a new part of the text; parts are set apart by a blank line.
  void NewPart() {
    if (!text_.empty() && !text_.ends_with("\n\n")) {
      text_ += '\n';
    }
  }
  void Text(const std::string& utf8) { text_ += utf8; }
  void Json(std::string object) { objects_.push_back(std::move(object)); }
  bool json() const { return json_; }

  std::string Take() { return json_ ? JsonList(objects_) : std::move(text_); }

private:
  bool json_;
  std::string text_;
  std::vector<std::string> objects_;
};

void Heads(const std::vector<EntryHead>& heads, Answer& answer) {
  for (const EntryHead& h : heads) {
    if (answer.json()) {
      answer.Json(HeadJson(h));
    } else {
      answer.Text(HeadLine(h));
    }
  }
}

// The index build's percentage on one terminal line that overwrites itself.
class TerminalProgress : public ProgressSink {
public:
  TerminalProgress(const std::function<void(std::string_view)>& write,
                   const std::function<void(std::string_view)>& notice)
      : write_(write), notice_(notice) {}
  ~TerminalProgress() override { Close(); }
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void ShowProgress(int percent, int /*bar*/) override {
    if (write_) {
      write_("\rIndex wird erstellt: " + std::to_string(percent) + '%');
      shown_ = true;
    }
  }
  // Said once, at once: otherwise the wait looks like a hang.
  void ShowWaiting(const std::string& indexPath) override {
    if (!waitSaid_ && notice_) {
      Close();
      notice_(TerminalSafe("enummern: Warte auf ein anderes Programm, das '" + TerminalText(indexPath) +
                           "' gerade schreibt ...\n"));
    }
    waitSaid_ = true;
  }
  void Close() {
    if (shown_) {
      write_("\n");
      shown_ = false;
    }
  }

private:
  const std::function<void(std::string_view)>& write_;
  const std::function<void(std::string_view)>& notice_;
  bool shown_ = false;
  bool waitSaid_ = false;
};

// A word as the shell takes it back: as it is when it holds nothing the shell reads, else in
// single quotes.
std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_./+,:@%").find(c) != std::string_view::npos || static_cast<unsigned char>(c) >= 0x80;
  });
  if (plain) {
    return word;
  }
  std::string quoted = "'";
  for (const char c : word) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

std::string NotFound(const std::string& number) {
  return "enummern: E-Nummer '" + ShownInput(number) + "' nicht gefunden\n";
}

// A search without a hit points to the search through every text.
std::string NoHit(const std::string& word) {
  return "enummern: Keinen Eintrag gefunden für '" + ShownInput(word) +
         "'; alle Texte durchsucht: enummern --fulltext " + ShownInput(word) + "\n";
}

// A name typed where a number belongs ("enummern Zitronensäure"): no digit at all, and no
// option that came after "--".
bool IsWord(const std::string& value) {
  return !value.empty() && value[0] != '-' &&
         std::none_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name search of --search for one word; false when nothing matched.
bool SearchName(const LookupSource& db, const std::string& value, Answer& answer, std::string& err) {
  const std::optional<std::string> word = cp1252::FromUtf8(value);
  const std::vector<EntryHead> hits = word ? SearchEntries(db, *word) : std::vector<EntryHead>{};
  if (hits.empty()) {
    err += NoHit(value);
    return false;
  }
  answer.NewPart();
  Heads(hits, answer);
  return true;
}

int ShowNumbers(const LookupSource& db, const Command& command, Answer& answer, std::string& err) {
  int code = 0;
  for (const std::string& value : command.values) {
    const std::optional<std::string> bytes = cp1252::FromUtf8(value);
    NumberAnswer found = bytes ? LookUpNumber(db, NumberForm(*bytes)) : NumberAnswer{};
    if (found.entry && answer.json()) {
      answer.Json(EntryJson(*found.entry));
    } else if (found.entry) {
      answer.NewPart();
      answer.Text(Utf8(EntryReport(*found.entry, Identity().title)));
    } else if (!found.withLetter.empty()) {
      answer.NewPart();
      Heads(found.withLetter, answer);
    } else if (IsWord(value)) {
      err += "enummern: '" + ShownInput(value) + "' ist keine E-Nummer, gesucht als Bezeichnung (wie --search)\n";
      if (!SearchName(db, value, answer, err)) {
        code = 1;
      }
    } else {
      err += NotFound(value);
      code = 1;
    }
  }
  return code;
}

int CheckList(const LookupSource& db, std::string_view list, LabelSource source, Answer& answer, std::string& err) {
  const LabelCheck check = CheckLabel(db, list, source);
  for (const std::string& problem : LabelCheckProblems(check)) {
    err += "enummern: " + ShownInput(problem) + '\n';
  }
  if (answer.json()) {
    for (std::string& object : LabelCheckJson(check)) {
      answer.Json(std::move(object));
    }
  } else {
    answer.Text(LabelCheckText(check));
  }
  // What was found is shown even when part of the label was not read; the exit code tells a
  // script that the list is not complete.
  return LabelCheckComplete(check) ? 0 : 1;
}

int CheckIngredients(const LookupSource& db, const Command& command, const TerminalContext& context, Answer& answer,
                     std::string& err) {
  std::optional<std::string> list;
  if (!command.values.empty()) {
    list = command.values.front();
  } else if (context.readInput) {
    list = context.readInput();
  }
  if (!list) {
    err += "enummern: Standardeingabe nicht lesbar\n";
    return 1;
  }
  // "enummern --ingredients zutaten.txt" checks the name, not the file; the user meant the file.
  if (!command.values.empty() && context.isFile && context.isFile(*list)) {
    err += "enummern: Hinweis: '" + ShownInput(*list) +
           "' ist eine Datei; geprüft wird dieser Text selbst. Die Datei prüft: enummern --ingredients < " +
           ShellWord(ShownInput(*list)) + "\n";
  }
  return CheckList(db, *list, LabelSource::Typed, answer, err);
}

// The text of the picture a command names; nothing, and the message in err, when it holds none.
std::optional<std::string> PictureText(const Command& command, const TerminalContext& context, std::string& err) {
  if (!context.pictureText) {
    throw AppError(ErrorKind::Faulty, "Dieses Programm liest keine Bilder");
  }
  std::string text = context.pictureText(command.values.front());
  if (text.find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
    err += "enummern: Im Bild wurde kein Text erkannt\n";
    return std::nullopt;
  }
  return text;
}

// ---- The filters of --list ----

const char* const kFilterOptions[] = {"--class", "--diet", "--allergen", "--azo", "--withdrawn", "--authorised"};

bool IsFilterOption(const std::string& a) {
  return std::any_of(std::begin(kFilterOptions), std::end(kFilterOptions),
                     [&](const char* name) { return IsOption(a, name); });
}

std::string Joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) {
    text += (text.empty() ? "" : ", ") + v;
  }
  return text;
}

// The filters from args[k] on; the first complaint ends the reading.
// Over the complexity limit when the limit came in: to be split, not to grow.
// NOLINTNEXTLINE(readability-function-cognitive-complexity,readability-function-size)
Command ListWithFilters(const std::vector<std::string>& args, std::size_t k, Command command) {
  command.action = Action::List;
  const Properties& properties = BuiltInProperties();
  AdditiveFilter& filter = command.filter;
  for (; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (a == "--azo") {
      filter.azoOnly = true;
    } else if (a == "--withdrawn" || a == "--authorised") {
      const StatusFilter status = a == "--withdrawn" ? StatusFilter::Withdrawn : StatusFilter::Authorised;
      if (filter.status != StatusFilter::Any && filter.status != status) {
        return Bad("--withdrawn und --authorised schließen sich aus");
      }
      filter.status = status;
    } else if (IsOption(a, "--class") || IsOption(a, "--diet") || IsOption(a, "--allergen")) {
      const std::string name = a.substr(0, a.find('='));
      const std::optional<std::string> value = OptionValue(args, k, name);
      if (!value || value->empty()) {
        return Bad(name + " braucht einen Wert");
      }
      if (name == "--class") {
        const std::optional<std::string> found = ClassFromWord(properties, *value);
        if (!found) {
          std::vector<std::string> names;
          for (const std::string& c : properties.classes()) {
            names.push_back(Utf8(c));
          }
          return Bad("unbekannte Klasse '" + ShownInput(*value) + "'; bekannt sind: " + Joined(names));
        }
        filter.className = *found;
      } else if (name == "--diet") {
        const std::optional<DietFilter> found = DietFilterFromWord(*value);
        if (!found) {
          return Bad("--diet kennt '" + ShownInput(*value) +
                     "' nicht; möglich sind: " + Joined({DietFilterWords().begin(), DietFilterWords().end()}));
        }
        filter.diet = *found;
      } else {
        const std::optional<std::string> found = AllergenFromWord(properties, *value);
        if (!found) {
          std::vector<std::string> keys;
          for (const AllergenGroup& g : properties.allergenGroups()) {
            keys.push_back(Utf8(g.key));
          }
          return Bad("unbekannte Allergengruppe '" + ShownInput(*value) + "'; bekannt sind: " + Joined(keys));
        }
        filter.allergen = *found;
      }
    } else if (a == "--list") {
      continue;
    } else {
      return Bad("überzähliges Argument '" + ShownInput(a) + "'");
    }
  }
  return command;
}

// An entry of --list with what the program knows of it.
std::string ListJson(const EntryHead& h, const AdditiveProperties* p) {
  auto list = [](const std::vector<std::string>& values) {
    std::string json = "[";
    for (const std::string& v : values) {
      json += (json.size() > 1 ? ", " : "") + JsonString(Utf8(v));
    }
    return json + "]";
  };
  const std::string diet = p ? DietText(p->diet) : std::string();
  return JsonObject({{FieldKey(Field::Number), JsonEntryText(h.number)},
                     {FieldKey(Field::Name), JsonEntryText(h.name)},
                     {"Klassen", list(p ? p->classes : std::vector<std::string>{})},
                     {"Ernährung", diet.empty() ? std::string("null") : JsonString(diet)},
                     {"Azofarbstoff", p && p->azo ? "true" : "false"},
                     {"Allergene", list(p ? AllAllergens(*p) : std::vector<std::string>{})},
                     {"Allergene je nach Herkunft", list(p ? p->maybeAllergens : std::vector<std::string>{})},
                     {"In der EU nicht mehr zugelassen", p && p->withdrawn ? "true" : "false"}});
}

int ListEntriesFiltered(const LookupSource& db, const Command& command, Answer& answer, std::string& err) {
  const Properties& properties = BuiltInProperties();
  int shown = 0;
  for (const EntryHead& h : ListEntries(db)) {
    const AdditiveProperties* p = properties.Of(h.number);
    if (!command.filter.Matches(p)) {
      continue;
    }
    ++shown;
    if (answer.json()) {
      answer.Json(ListJson(h, p));
    } else {
      answer.Text(HeadLine(h));
    }
  }
  if (shown == 0 && command.filter.Active()) {
    err += "enummern: Kein Eintrag passt zu diesen Filtern\n";
    return 1;
  }
  return 0;
}

int AnswerFrom(const LookupSource& db, const Command& command, const TerminalContext& context, std::string& out,
               std::string& err, const std::string& pictureText) {
  Answer answer(command.json);
  int code = 0;
  switch (command.action) {
  case Action::Show:
    code = ShowNumbers(db, command, answer, err);
    break;
  case Action::Ingredients:
    code = CheckIngredients(db, command, context, answer, err);
    break;
  case Action::IngredientsImage:
    code = CheckList(db, pictureText, LabelSource::Picture, answer, err);
    break;
  case Action::Search:
  case Action::FullText: {
    const std::string& value = command.values.front();
    // A word with a character the code page lacks can be in no entry.
    const std::optional<std::string> word = cp1252::FromUtf8(value);
    std::vector<EntryHead> hits;
    if (word) {
      hits = command.action == Action::Search ? SearchEntries(db, *word) : FullTextEntries(db, *word);
    }
    if (hits.empty()) {
      err += command.action == Action::Search ? NoHit(value)
                                              : "enummern: Keinen Eintrag gefunden für '" + ShownInput(value) + "'\n";
      code = 1;
    }
    Heads(hits, answer);
    break;
  }
  default:
    code = ListEntriesFiltered(db, command, answer, err);
  }
  out = answer.Take();
  return code;
}

// --ingredients at args[k], with the list as its value or in the arguments after it.
Command IngredientsCommand(const std::vector<std::string>& args, std::size_t k, Command command) {
  command.action = Action::Ingredients;
  const std::string& option = args[k];
  if (option.size() > std::string_view("--ingredients").size()) {
    command.values.push_back(option.substr(std::string_view("--ingredients=").size()));
  }
  // An unquoted list arrives as many arguments; its words are joined again.
  for (++k; k < args.size(); ++k) {
    if (command.values.empty()) {
      command.values.push_back(args[k]);
    } else {
      command.values.front() += " " + args[k];
    }
  }
  // "-" is standard input, as for most programs that read a file.
  if (command.values.size() == 1 && command.values.front() == "-") {
    command.values.clear();
  }
  return command;
}

int RunLookup(const Command& command, const TerminalContext& context, std::string& out, std::string& err) {
  // A picture is read before the database opens: without text there is nothing to look up.
  std::optional<std::string> pictureText;
  if (command.action == Action::IngredientsImage) {
    pictureText = PictureText(command, context, err);
    if (!pictureText) {
      out = command.json ? JsonList({}) : std::string();
      return 1;
    }
  }
  const DatabasePaths files = context.database();
  TerminalProgress progress(context.progress, context.notice);
  const auto build = [&](const IndexBuild& plan) {
    std::string written = BuildIndexFile(plan, &progress);
    progress.Close();
    return written;
  };
  OpenedDatabase opened = OpenDatabase(files, build);
  progress.Close();
  if (opened.dataMissing) {
    err += "enummern: Datenbank '" + TerminalText(files.data) + "' nicht gefunden\n";
    return 1;
  }
  // A read that finds the index not to describe the data file (a line end where the slot says
  // none) has it built anew, once; the answer is given from the new index.
  for (bool rebuilt = false;; rebuilt = true) {
    try {
      std::string answerErr;
      const int code = AnswerFrom(LookupSource{files.data, opened.index, opened.count, opened.dataFile}, command,
                                  context, out, answerErr, pictureText.value_or(std::string()));
      err += answerErr;
      return code;
    } catch (const AppError& e) {
      if (e.kind() != ErrorKind::IndexFaulty) {
        throw;
      }
      if (rebuilt) {
        // Its own fresh index does not fit it: the data file breaks the rules.
        throw AppError(ErrorKind::Faulty, MsgDataFaulty(files.data));
      }
    }
    opened = OpenDatabase(files, build, true);
  }
}

// --image-text: the text as read, for a user to correct and check with --ingredients.
int ShowPictureText(const Command& command, const TerminalContext& context, std::string& out, std::string& err) {
  const std::optional<std::string> text = PictureText(command, context, err);
  if (!text) {
    return 1;
  }
  out = *text + (text->ends_with('\n') ? "" : "\n");
  return 0;
}

} // namespace

// One chain of decisions over the first argument, each branch short or handed to a helper; it
// stays whole so that every option can be read in one place.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
Command ParseCommandLine(const std::vector<std::string>& args) {
  std::size_t k = 0;
  Command command;
  if (!args.empty() && args[0] == "--json") {
    command.json = true;
    k = 1;
  }
  if (k >= args.size()) {
    return Bad(command.json ? "--json braucht etwas zum Nachschlagen" : "Argument fehlt");
  }
  const std::string& first = args[k];
  if (first == "--list" || IsFilterOption(first)) {
    return ListWithFilters(args, k, std::move(command));
  }
  if (first == "-h" || first == "--help" || first == "--version") {
    command.action = first == "--version" ? Action::Version : Action::Help;
    if (command.json && command.action != Action::List) {
      return Bad("--json gilt nicht für " + first);
    }
  } else if (IsOption(first, "--show")) {
    const std::optional<std::string> value = OptionValue(args, k, "--show");
    if (!value || value->empty()) {
      return Bad("--show braucht eine E-Nummer");
    }
    // "--show E 330" unquoted: the lone E takes its number, as everywhere.
    std::string number;
    const std::size_t taken = first == "--show" ? JoinedNumber(args, k, number) : 0;
    command.values.push_back(taken ? number : *value);
    return Numbers(args, k + (taken ? taken : 1), false, std::move(command));
  } else if (IsOption(first, "--search") || IsOption(first, "--fulltext")) {
    const std::string name = IsOption(first, "--search") ? "--search" : "--fulltext";
    const std::optional<std::string> value = OptionValue(args, k, name);
    if (!value || value->empty()) {
      return Bad(name + " braucht ein Wort");
    }
    command.action = name == "--search" ? Action::Search : Action::FullText;
    command.values.push_back(*value);
  } else if (IsOption(first, "--ingredients-image") || IsOption(first, "--image-text")) {
    const std::string name = IsOption(first, "--image-text") ? "--image-text" : "--ingredients-image";
    const std::optional<std::string> value = OptionValue(args, k, name);
    if (!value || value->empty()) {
      return Bad(name + " braucht ein Bild (eine Datei, - für die Standardeingabe)");
    }
    command.action = name == "--image-text" ? Action::ImageText : Action::IngredientsImage;
    if (command.json && command.action == Action::ImageText) {
      return Bad("--json gilt nicht für --image-text");
    }
    command.values.push_back(*value);
  } else if (IsOption(first, "--ingredients")) {
    return IngredientsCommand(args, k, std::move(command));
  } else if (first == "--" && k + 1 < args.size()) {
    return Numbers(args, k + 1, true, std::move(command));
  } else if (!first.empty() && first[0] != '-') {
    return Numbers(args, k, false, std::move(command));
  } else if (first.empty()) {
    return Bad("leeres Argument");
  } else {
    return Bad("unbekannte Option '" + ShownInput(first) + "'");
  }
  if (k + 1 < args.size()) {
    return Bad("überzähliges Argument '" + ShownInput(args[k + 1]) + "'");
  }
  return command;
}

TerminalResult RunTerminal(const std::vector<std::string>& args, const TerminalContext& context) {
  const Command command = ParseCommandLine(args);
  TerminalResult result;
  switch (command.action) {
  case Action::BadArguments:
    result.err = "enummern: " + command.values.front() + '\n' + kShortUsage + "Mehr mit: enummern --help\n";
    result.code = 2;
    return result;
  case Action::Help:
    result.out = kHelp;
    return result;
  case Action::Version:
    result.out = "enummern " + cp1252::ToUtf8(Identity().version) + '\n';
    if (!DataStand().empty()) {
      result.out += "Datenstand: " + std::string(DataStand()) + '\n';
    }
    return result;
  default:
    break;
  }
  try {
    result.code = command.action == Action::ImageText ? ShowPictureText(command, context, result.out, result.err)
                                                      : RunLookup(command, context, result.out, result.err);
  } catch (const std::exception& e) {
    // Half an answer would pass for a whole one, and half a JSON document for none.
    result.out.clear();
    result.err += "enummern: " + TerminalText(e.what()) + '\n';
    result.code = 1;
  }
  // A script reading the JSON can always parse it: a failure is an empty list.
  if (command.json && result.out.empty()) {
    result.out = JsonList({});
  }
  // The messages repeat user input escaped already; what else reaches the terminal (a path, a
  // garbled entry) is made safe here. JSON strings escape their control characters themselves.
  result.err = TerminalSafe(result.err);
  if (!command.json) {
    result.out = TerminalSafe(result.out);
  }
  return result;
}

} // namespace enummern::cli
