#include "support/real_labels.h"

namespace enummern::testing {

const std::vector<RealLabel>& RealLabels() {
  static const std::vector<RealLabel> labels = {
      {"Fruchtgummi",
       "Zutaten: Glukosesirup, Zucker, Gelatine, Dextrose, Säuerungsmittel: Citronensäure, Fruchtsaft aus "
       "Fruchtsaftkonzentrat (Apfel, Himbeere), Aroma, färbende Lebensmittel: Konzentrate aus Färberdistel, "
       "Spirulina, Zitrone, schwarzer Johannisbeere; Überzugsmittel: Bienenwachs weiß und gelb, Carnaubawachs.",
       {"E330", "E901", "E903"},
       {"Gelatine", "Dextrose", "Spirulina"}},
      {"Saures Weingummi",
       "Zucker, Glukosesirup, Weizenstärke, Säuerungsmittel: Äpfelsäure, Citronensäure, Milchsäure; Säureregulator: "
       "Natriumcitrate; Farbstoffe: E 100, E 120, E 133, E 160a; Aroma, pflanzliches Öl (Kokos), Trennmittel: "
       "Carnaubawachs.",
       {"E296", "E330", "E270", "E331", "E100", "E120", "E133", "E160a", "E903"},
       {"Weizenstärke"}},
      {"Kaubonbon",
       "Zucker, Glukosesirup, gehärtetes Palmfett, Säuerungsmittel Citronensäure, Gelatine, Aromen, Emulgator: "
       "Sojalecithin, Farbstoffe: E 102, E 110, E 129, E 133. Kann Aktivität und Aufmerksamkeit bei Kindern "
       "beeinträchtigen.",
       {"E330", "E322", "E102", "E110", "E129", "E133"},
       {"Palmfett"}},
      {"Vollmilchschokolade",
       "Zucker, Kakaobutter, Vollmilchpulver, Kakaomasse, Süßmolkenpulver, Butterreinfett, Emulgator: Lecithine "
       "(Soja), Aroma: Vanillin. Kakao: 30 % mindestens.",
       {"E322"},
       {"Vanillin", "Kakaobutter"}},
      {"Schokoriegel",
       "Zucker, Glukosesirup, Kakaobutter, Magermilchpulver, Kakaomasse, Sonnenblumenöl, Laktose, Palmfett, "
       "Süßmolkenpulver, Salz, Emulgator: Sonnenblumenlecithin, Hühnereiweiß, Aroma, Stabilisator: E 471.",
       {"E322", "E471"},
       {"Laktose"}},
      {"Cola",
       "Wasser, Zucker, Kohlensäure, Farbstoff: Zuckerkulör E 150d, Säuerungsmittel: Phosphorsäure, natürliches "
       "Aroma, Koffein.",
       {"E290", "E150d", "E338"},
       {"Koffein"}},
      {"Cola light",
       "Wasser, Kohlensäure, Farbstoff Zuckerkulör E 150d, Säuerungsmittel Phosphorsäure und Citronensäure, "
       "Süßungsmittel (Aspartam, Acesulfam K), Aroma, Säureregulator Natriumcitrate, Koffein. Enthält eine "
       "Phenylalaninquelle.",
       {"E290", "E150d", "E338", "E330", "E951", "E950", "E331"},
       {"Koffein"}},
      {"Orangenlimonade zero",
       "Wasser, Kohlensäure, Säuerungsmittel Citronensäure, Orangensaft aus Orangensaftkonzentrat (4 %), "
       "Süßungsmittel: Natriumcyclamat, Acesulfam-K, Sucralose, Steviolglycoside; Säureregulator: Natriumcitrat; "
       "Konservierungsstoff: Kaliumsorbat; Stabilisatoren: Gummi arabicum, Glycerinester aus Wurzelharz; "
       "Antioxidationsmittel: Ascorbinsäure; Farbstoff: Carotin.",
       {"E290", "E330", "E952", "E950", "E955", "E960a–E960d", "E331", "E202", "E414", "E445", "E300", "E160a"},
       {"Orangensaft"}},
      {"Eistee Pfirsich",
       "Wasser, Zucker, Säuerungsmittel Citronensäure, Pfirsichsaft aus Pfirsichsaftkonzentrat (0,1 %), "
       "Schwarztee-Extrakt (0,12 %), Säureregulator Natriumcitrate, Aroma, Antioxidationsmittel Ascorbinsäure.",
       {"E330", "E331", "E300"},
       {"Schwarztee-Extrakt"}},
      {"Energy Drink",
       "Wasser, Saccharose, Glukose, Säuerungsmittel Citronensäure, Kohlensäure, Taurin (0,4 %), Säureregulatoren "
       "Natriumcarbonate, Magnesiumcarbonate, Koffein (0,03 %), Vitamine (Niacin, Pantothensäure, B6, B12), Aroma, "
       "Farbstoffe (Zuckerkulör, Riboflavin).",
       {"E330", "E290", "E500", "E504", "E150a", "E101"},
       {"Taurin", "Koffein", "Niacin", "Saccharose"}},
      {"Fleischwurst",
       "Schweinefleisch, Speck, Trinkwasser, Nitritpökelsalz (Speisesalz, Konservierungsstoff: Natriumnitrit), "
       "Gewürze, Dextrose, Stabilisator: Diphosphate, Antioxidationsmittel: Natriumascorbat, Gewürzextrakte, Rauch.",
       {"E250", "E450", "E301"},
       {"Rauch", "Dextrose"}},
      {"Salami",
       "Schweinefleisch, Speck, Nitritpökelsalz (Kochsalz, Konservierungsstoff E 250), Dextrose, Gewürze, "
       "Antioxidationsmittel: Ascorbinsäure, Konservierungsstoff: Kaliumnitrat, Starterkulturen, Buchenholzrauch.",
       {"E250", "E300", "E252"},
       {"Buchenholzrauch", "Starterkulturen"}},
      {"Kochschinken",
       "Schweinekeule (92 %), Trinkwasser, Nitritpökelsalz (Speisesalz, Konservierungsstoff: E 250), Dextrose, "
       "Stabilisatoren: Di- und Triphosphate, Glucose, Antioxidationsmittel: Natriumascorbat, Gewürzextrakte.",
       {"E250", "E450", "E451", "E301"},
       {"Glucose"}},
      {"Leberwurst",
       "Schweinefleisch, Schweineleber (25 %), Speck, Zwiebeln, Nitritpökelsalz (Speisesalz, Konservierungsstoff: "
       "Natriumnitrit), Gewürze, Dextrose, Zucker, Antioxidationsmittel: Ascorbinsäure, Stabilisator: "
       "Natriumcitrat, Gewürzextrakte.",
       {"E250", "E300", "E331"},
       {"Schweineleber"}},
      {"Wiener Würstchen",
       "Schweinefleisch, Rindfleisch, Speck, Trinkwasser, Nitritpökelsalz, Gewürze, Stabilisatoren: Natriumcitrate, "
       "Diphosphate, Dextrose, Glukosesirup, Antioxidationsmittel: Natriumascorbat, Rauch, Saitling.",
       {"E250", "E331", "E450", "E301"},
       {"Rauch", "Saitling"}},
      {"Toastbrot",
       "Weizenmehl, Wasser, Hefe, Zucker, Rapsöl, Speisesalz, Emulgatoren: Mono- und Diacetylweinsäureester von "
       "Mono- und Diglyceriden von Speisefettsäuren, Mehlbehandlungsmittel: Ascorbinsäure, Konservierungsstoff: "
       "Calciumpropionat, Sauerteig (Roggenmehl, Wasser).",
       {"E472e", "E300", "E282"},
       {"Sauerteig"}},
      {"Roggenbrot",
       "Roggenvollkornschrot, Wasser, Sonnenblumenkerne, Sauerteig (mit Milchsäurebakterien), Jodsalz, Hefe, "
       "Säuerungsmittel: Milchsäure, Essigsäure, Emulgator: Milchsäureester von Mono- und Diglyceriden von "
       "Speisefettsäuren.",
       {"E270", "E260", "E472b"},
       {"Milchsäurebakterien"}},
      {"Aufbackbrötchen",
       "Weizenmehl, Wasser, Speisesalz, Hefe, Weizengluten, Gerstenmalzmehl, Emulgator: Mono- und Diglyceride von "
       "Speisefettsäuren, Rapsöl, Mehlbehandlungsmittel: Ascorbinsäure, Enzyme.",
       {"E471", "E300"},
       {"Weizengluten", "Enzyme"}},
      {"Vollkornbrot mit Leinsamen",
       "Roggenvollkornschrot, Wasser, Gold-Leinsamen (8 %), Sonnenblumenkerne, Sauerteig, Speisesalz, Hefe, "
       "Zuckerrübensirup, Säuerungsmittel: Essigsäure, Konservierungsstoff: Sorbinsäure.",
       {"E260", "E200"},
       {"Gold-Leinsamen"}},
      {"Rührkuchen",
       "Zucker, Weizenmehl, Vollei, Rapsöl, Glukosesirup, Stärke, Feuchthaltemittel: Sorbitsirup, Glycerin; "
       "Emulgatoren: Mono- und Diglyceride von Speisefettsäuren, Polyglycerinester von Speisefettsäuren; "
       "Backtriebmittel: Natriumhydrogencarbonat, Dinatriumdiphosphat; Konservierungsstoff: Kaliumsorbat; "
       "Speisesalz, Aroma.",
       {"E420", "E422", "E471", "E475", "E500", "E450", "E202"},
       {"Vollei"}},
      {"Butterkekse",
       "Weizenmehl, Zucker, Palmfett, Backtriebmittel: Hirschhornsalz,\nNatron, Diphosphate; Emulgator: Lecithine "
       "(Soja), Salz, Säuerungsmittel E 330, Aroma Vanillin.",
       {"E503", "E500", "E450", "E322", "E330"},
       {"Vanillin"}},
      {"Lasagne",
       "Nudeln 30 % (Hartweizengrieß, Eier), Tomaten, Rindfleisch, Milch, Käse, Zwiebeln, modifizierte Stärke, "
       "Speisesalz, Geschmacksverstärker: Mononatriumglutamat, Dinatriuminosinat, Dinatriumguanylat, "
       "Verdickungsmittel: Guarkernmehl, Xanthan, Säureregulator: Natriumcitrat, Emulgator: Lecithin (Soja).",
       {"E621", "E631", "E627", "E412", "E415", "E331", "E322"},
       {"Eier"}},
      {"Instant-Nudelsuppe",
       "Weizenmehl, Palmöl, Speisesalz, Geschmacksverstärker: E 621, E 627, E 631; Hefeextrakt, Zucker, Gewürze, "
       "Säureregulatoren: Kaliumcarbonat, Natriumcarbonat; Verdickungsmittel: Guarkernmehl; Antioxidationsmittel: "
       "Tocopherole, Kurkuma, Farbstoff: Riboflavin.",
       {"E621", "E627", "E631", "E501", "E500", "E412", "E306", "E101"},
       {"Hefeextrakt", "Kurkuma"}},
      {"Salamipizza",
       "Weizenmehl, Tomatenmark, Mozzarella (20 %), Edamer, Salami (Schweinefleisch, Speck, Nitritpökelsalz, "
       "Dextrose, Gewürze, Antioxidationsmittel: Natriumascorbat, Rauch), Rapsöl, Hefe, Zucker, modifizierte Stärke, "
       "Speisesalz, Verdickungsmittel: Xanthan, Oregano.",
       {"E250", "E301", "E415"},
       {"Rauch", "Oregano"}},
      {"Kartoffelsalat",
       "Kartoffeln (60 %), Rapsöl, Wasser, Branntweinessig, Gewürzgurken, Zwiebeln, Eigelb, Zucker, Speisesalz, "
       "modifizierte Stärke, Verdickungsmittel: Guarkernmehl, Xanthangummi; Konservierungsstoffe: Sorbinsäure, "
       "Benzoesäure; Säuerungsmittel: Citronensäure, Senfsaat.",
       {"E412", "E415", "E200", "E210", "E330"},
       {"Branntweinessig"}},
      {"Sauce Hollandaise",
       "Wasser, Rapsöl, Butter (10 %), Eigelb, modifizierte Stärke, Zitronensaftkonzentrat, Speisesalz, Emulgator: "
       "Mono- und Diglyceride von Speisefettsäuren, Stabilisator: Johannisbrotkernmehl, Xanthan, Säuerungsmittel: "
       "Milchsäure, Farbstoff: Beta-Carotin, Gewürze.",
       {"E471", "E410", "E415", "E270", "E160a"},
       {"Zitronensaftkonzentrat"}},
      {"Gemüsebrühe",
       "Speisesalz, Stärke, Geschmacksverstärker: Mononatriumglutamat, Dinatrium-5'-ribonucleotid; Palmfett, "
       "Zucker, Hefeextrakt, Gemüse (Karotten, Zwiebeln, Lauch), Kurkuma, Liebstöckel, Farbstoff: "
       "Ammoniak-Zuckerkulör.",
       {"E621", "E635", "E150c"},
       {"Hefeextrakt", "Kurkuma"}},
      {"Weißwein",
       "Zutaten: Trauben, Säureregulator: Weinsäure, Konservierungsstoff: Sulfite, Stabilisator: Gummi arabicum.",
       {"E334", "E220–E228", "E414"},
       {"Trauben"}},
      {"Rotwein",
       "Trauben (Spätburgunder), Saccharose, Konservierungsstoff: Schwefeldioxid, Stabilisator: Metaweinsäure, "
       "Klärungsmittel: Gelatine. Enthält Sulfite.",
       {"E220", "E353", "E220–E228"},
       {"Gelatine", "Saccharose"}},
      {"Sekt",
       "Wein, Zucker, Kohlensäure, Konservierungsstoff: Kaliumdisulfit, Antioxidationsmittel: Ascorbinsäure. Enthält "
       "Sulfite.",
       {"E290", "E224", "E300", "E220–E228"},
       {"Wein"}},
      {"Getrocknete Aprikosen", "Aprikosen, Konservierungsstoff: Schwefeldioxid.", {"E220"}, {"Aprikosen"}},
      {"Trockenpflaumen", "Pflaumen (entsteint), Konservierungsstoff: Kaliumsorbat.", {"E202"}, {"Pflaumen"}},
      {"Getrocknete Cranberries",
       "Cranberries (60 %), Zucker, Sonnenblumenöl, Säuerungsmittel: Citronensäure.",
       {"E330"},
       {"Cranberries"}},
      {"Getrocknete Mango",
       "Mango (70 %), Zucker, Säuerungsmittel: Citronensäure, Konservierungsstoff: Schwefeldioxid.",
       {"E330", "E220"},
       {"Mango"}},
      {"Erdbeerjoghurt",
       "Joghurt, Zucker, Erdbeeren 8 %, Verdickungsmittel: Pektin, Farbstoff: Karmin, Aroma.",
       {"E440", "E120"},
       {"Joghurt"}},
      {"Schokoladenpudding",
       "Magermilch, Zucker, modifizierte Stärke, Sahne, Kakao (2 %), Verdickungsmittel: Carrageen, Aroma, "
       "Farbstoff: Carotine, Speisesalz.",
       {"E407", "E160a"},
       {"Kakao"}},
      {"Margarine",
       "Pflanzliche Öle und Fette (Palm, Raps, Sonnenblume), Wasser, Speisesalz (0,2 %), Emulgatoren: Lecithine, "
       "Mono- und Diglyceride von Speisefettsäuren; Säuerungsmittel: Citronensäure, Aroma, Vitamine A und D, "
       "Farbstoff: Beta-Carotin.",
       {"E322", "E471", "E330", "E160a"},
       {"Vitamine"}},
      {"Schmelzkäse",
       "Käse, Wasser, Butter, Milcheiweiß, Schmelzsalze: Natriumphosphate, Polyphosphate, Citronensäure; "
       "Speisesalz, Konservierungsstoff: Nisin.",
       {"E339", "E452", "E330", "E234"},
       {"Milcheiweiß"}},
      {"Kaugummi",
       "Süßungsmittel: Sorbit, Isomalt, Maltit, Mannit, Aspartam, Acesulfam K; Kaumasse, Aromen, Verdickungsmittel: "
       "Gummi arabicum, Feuchthaltemittel: Glycerin, Emulgator: Sojalecithin, Farbstoff: E 171, Überzugsmittel: "
       "Carnaubawachs, Antioxidationsmittel: BHA. Enthält eine Phenylalaninquelle. Kann bei übermäßigem Verzehr "
       "abführend wirken.",
       {"E420", "E953", "E965", "E421", "E951", "E950", "E414", "E422", "E322", "E171", "E903", "E320"},
       {"Kaumasse"}},
      {"Kaugummi Dragees",
       "Süßungsmittel: Xylit, Sorbit, Aspartam-Acesulfamsalz; Kaumasse, Verdickungsmittel: Cellulosegummi, Aromen. "
       "Enthält eine Phenylalaninquelle.",
       {"E967", "E420", "E962", "E466"},
       {"Aromen"}},
      {"Senf",
       "Wasser, Senfsaat, Branntweinessig, Speisesalz, Zucker, Gewürze, Antioxidationsmittel: Kaliumdisulfit, "
       "Kurkuma.",
       {"E224"},
       {"Kurkuma", "Senfsaat"}},
      {"Erdbeerkonfitüre",
       "Zucker, Erdbeeren, Geliermittel: Pektin (Apfelpektin), Säuerungsmittel: Citronensäure, Säureregulator: "
       "Calciumcitrate.",
       {"E440", "E330", "E333"},
       {"Erdbeeren"}},
      {"Kräuterbonbons",
       "Zucker, Glukosesirup, Säuerungsmittel: Milchsäure, Kräuterextrakte, Menthol, Farbstoff: Kupferhaltige "
       "Komplexe der Chlorophylle und Chlorophylline, Aroma.",
       {"E270", "E141"},
       {"Menthol"}},
      {"Backpulver", "Backtriebmittel: Diphosphate, Natriumcarbonate; Maisstärke.", {"E450", "E500"}, {"Maisstärke"}},
      {"Silberzwiebeln",
       "Silberzwiebeln, Wasser, Branntweinessig, Zucker, Speisesalz, Konservierungsstoff: Natriummetabisulfit.",
       {"E223"},
       {"Silberzwiebeln"}},
      {"Gemüsechips",
       "Kartoffeln, Sonnenblumenöl, Rote-Bete-Saftkonzentrat, Speisesalz, Säuerungsmittel: Citronensäure, Farbstoff: "
       "Rote-Bete-Rot, Paprikaextrakt.",
       {"E330", "E162", "E160c"},
       {"Rote-Bete-Saftkonzentrat"}},
      {"Tortenguss",
       "Geliermittel: Carrageen, Johannisbrotkernmehl; Säureregulator: Kaliumcitrate, Calciumsulfat; Zucker, "
       "Farbstoff: E 160 a, E 120.",
       {"E407", "E410", "E332", "E516", "E160a", "E120"},
       {"Zucker"}},
      {"Paprikachips",
       "Kartoffeln, Sonnenblumenöl, Gewürzzubereitung (Zucker, Speisesalz, Hefeextrakt, Geschmacksverstärker: "
       "Mononatriumglutamat, Dinatriumguanylat, Dinatriuminosinat, Säuerungsmittel: Natriumdiacetat, Citronensäure, "
       "Paprika, Rauch, Farbstoff: Paprikaextrakt).",
       {"E621", "E627", "E631", "E262", "E330", "E160c"},
       {"Hefeextrakt", "Rauch"}},
      {"Kinderlimonade",
       "Wasser, Zucker, Säuerungsmittel E 330, Farbstoff E 160b (i), Konservierungsstoff E 211, Stabilisator E 445, "
       "Antioxidationsmittel E 300.",
       {"E330", "E160b", "E211", "E445", "E300"},
       {"Wasser"}},
      {"Worcestershiresauce",
       "Branntweinessig, Melasse, Zucker, Zwiebeln, Sardellen, Tamarinden, Speisesalz, Gewürze, Farbstoff: E 150 d, "
       "Verdickungsmittel: Xanthan.",
       {"E150d", "E415"},
       {"Melasse"}},
      {"Gewürzsalz",
       "Salz, Gewürze, Dextrose, Trennmittel: Siliziumdioxid, Trägerstoff: Propylenglykol, Verdickungsmittel: "
       "Gummiarabikum.",
       {"E551", "E1520", "E414"},
       {"Dextrose"}},
      {"Magnesiumtabletten",
       "Magnesiumoxid, Füllstoff: Cellulose, Trennmittel: Magnesiumsalze der Speisefettsäuren, Siliciumdioxid; "
       "Überzugsmittel: Hydroxypropylmethylcellulose, Farbstoff: Eisenoxide und -hydroxide.",
       {"E530", "E460", "E470b", "E551", "E464", "E172"},
       {"Tabletten"}},
      {"Schnittkäse",
       "Milch, Salz, Milchsäurebakterienkulturen, Lab, Farbstoff: Annatto, Konservierungsstoff: Lysozym (aus Ei).",
       {"E160b", "E1105"},
       {"Milchsäurebakterienkulturen", "Lab"}},
      {"Müsliriegel",
       "Haferflocken, Glukosesirup, Zucker, Palmfett, Honig, Feuchthaltemittel: Sorbit, Emulgator: Rapslecithin, "
       "Salz, Antioxidationsmittel: stark tocopherolhaltige Extrakte.",
       {"E420", "E322", "E306"},
       {"Honig"}},
      {"Aperitif", "Alkohol, Zucker, Wasser, Bitterkräuter, Farbstoff: Karmine.", {"E120"}, {"Bitterkräuter"}},
      {"Tofu",
       "Sojabohnen, Wasser, Gerinnungsmittel: Calciumsulfat, Magnesiumchlorid (Nigari).",
       {"E516", "E511"},
       {"Sojabohnen"}},
      {"Sahne", "Sahne, Stabilisator: Carrageen.", {"E407"}, {"Sahne"}},
      {"Vanilleeis",
       "Magermilch, Zucker, Glukosesirup, Kokosfett, Molkenerzeugnis, Emulgator: Mono- und Diglyceride, "
       "Stabilisatoren: Johannisbrotkernmehl, Guarkernmehl, Carrageen, Aroma, Vanilleschoten, Farbstoff: "
       "Betacarotin.",
       {"E471", "E410", "E412", "E407", "E160a"},
       {"Molkenerzeugnis", "Vanilleschoten"}},
      {"Brausepulver",
       "Zucker, Säuerungsmittel: Apfelsäure, Weinsäure, Backtriebmittel: Natriumhydrogencarbonat, Trennmittel: "
       "Magnesiumcarbonate, Aroma, Farbstoff: Riboflavin-5'-phosphat.",
       {"E296", "E334", "E500", "E504", "E101"},
       {"Aroma"}},
  };
  return labels;
}

const char* FormName(TextForm form) {
  switch (form) {
  case TextForm::Clean:
    return "sauber";
  case TextForm::SoftHyphens:
    return "weiche Trennstriche";
  case TextForm::LineWrap:
    return "Zeilenumbruch mit Trennung";
  case TextForm::Decomposed:
    return "zerlegte Umlaute (NFD)";
  case TextForm::EnDash:
    return "Halbgeviertstrich";
  }
  return "";
}

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A letter: ASCII or any character beyond it (the umlauts of the table).
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (static_cast<unsigned char>(c) & 0x80) != 0;
}

std::string WithSoftHyphens(std::string_view text) {
  std::string out;
  std::size_t run = 0; // characters of the current word so far
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!IsLetter(c)) {
      run = 0;
    } else if (!IsContinuation(c)) {
      // Between two letters, every third character of a word: "Citro\u00ADnen\u00ADsäu\u00ADre".
      if (run > 0 && run % 3 == 0 && i + 1 < text.size() && IsLetter(text[i])) {
        out += "\xC2\xAD";
      }
      ++run;
    }
    out += c;
  }
  return out;
}

std::size_t Characters(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    n += IsContinuation(c) ? 0 : 1;
  }
  return n;
}

// Lines of at most 40 characters; a word of eight letters or more that does not fit is broken
// with a hyphen at the line end, after its own hyphen where it has one.
std::string Wrapped(std::string_view text) {
  constexpr std::size_t kWidth = 40;
  std::string out;
  std::size_t line = 0;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string_view::npos) {
      to = text.size();
    }
    std::string_view word = text.substr(from, to - from);
    from = to + 1;
    const std::size_t gap = line == 0 ? 0 : 1;
    if (line + gap + Characters(word) > kWidth && Characters(word) >= 8 &&
        word.find_first_of("0123456789") == std::string_view::npos) {
      std::size_t cut = word.find('-');
      if (cut == std::string_view::npos || cut + 1 >= word.size()) {
        cut = word.size() / 2;
        while (cut > 0 && IsContinuation(word[cut])) {
          --cut;
        }
        out += (gap ? " " : "") + std::string(word.substr(0, cut)) + "-\n";
      } else {
        out += (gap ? " " : "") + std::string(word.substr(0, cut + 1)) + "\n";
      }
      word.remove_prefix(word[cut] == '-' ? cut + 1 : cut);
      line = 0;
    } else if (line + gap + Characters(word) > kWidth && line > 0) {
      out += '\n';
      line = 0;
    } else if (gap) {
      out += ' ';
      ++line;
    }
    out += word;
    line += Characters(word);
  }
  return out;
}

std::string Decomposed(std::string_view text) {
  static const std::pair<std::string_view, std::string_view> kPairs[] = {
      {"ä", "a\u0308"}, {"ö", "o\u0308"}, {"ü", "u\u0308"}, {"Ä", "A\u0308"},
      {"Ö", "O\u0308"}, {"Ü", "U\u0308"}, {"é", "e\u0301"}, {"è", "e\u0300"},
  };
  std::string out(text);
  for (const auto& [composed, decomposed] : kPairs) {
    for (std::size_t at = out.find(composed); at != std::string::npos; at = out.find(composed, at)) {
      out.replace(at, composed.size(), decomposed);
      at += decomposed.size();
    }
  }
  return out;
}

std::string WithEnDashes(std::string_view text) {
  std::string out;
  for (const char c : text) {
    out += c == '-' ? std::string("\u2013") : std::string(1, c);
  }
  return out;
}

} // namespace

std::string InForm(std::string_view clean, TextForm form) {
  switch (form) {
  case TextForm::Clean:
    return std::string(clean);
  case TextForm::SoftHyphens:
    return WithSoftHyphens(clean);
  case TextForm::LineWrap:
    return Wrapped(clean);
  case TextForm::Decomposed:
    return Decomposed(clean);
  case TextForm::EnDash:
    return WithEnDashes(clean);
  }
  return std::string(clean);
}

} // namespace enummern::testing
