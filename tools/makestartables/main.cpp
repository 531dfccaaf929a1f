// Writes src/astro/StarTables.cpp, the constant tables that the program
// compiles in: the 89 constellation figures (names, article addresses and node
// lists) and the bright-star records of exactly the stars those figures name.
//
//   makestartables <data folder> <output file>          writes the tables
//   makestartables --check <data folder> <tables file>  compares byte for byte
//
// The data folder holds bsc5/catalog (Yale Bright Star Catalogue, 5th revised
// edition, 197-byte records) and figures/western_SnT_hd_dedup.tsv (stick
// figures as strokes of HD numbers, 0 = pen up). Neither is part of the
// repository: only the tables derived from them are.
//
// Figures, in the program's order (alphabetical by Latin name, Serpens Caput
// before Serpens Cauda): the names below; the node lists of the figures given
// in full in PrintedFigures; the others from the figure file.
//
// Star records, in list order: walk the figures in order and their star nodes
// in order; append the catalogue record of the node's star unless the figure
// already appended that star and it is not the record appended last. A star
// shared by two figures is listed under each; a star whose node comes again
// while its record is still the last appended is listed twice in a row.
//
// Field rules (from the catalogue's fixed columns, all in exact decimal
// arithmetic): ar, de = J2000 position in degrees x 100000, rounded to the
// nearest integer; pmar, pmde = proper motion in thousandths of an arc second
// per year; mv, b_v = hundredths of a magnitude; the name field split into
// Flamsteed number (bytes 5-7), Bayer part (bytes 8-11, trailing blanks
// removed: "Gam1", "Mu 1", "Mu") and constellation (bytes 12-14, empty when
// the star has neither a Flamsteed number nor a Bayer letter); sp = spectral
// type with its blanks trimmed. A blank B-V reads as 0.
//
// Exit status: 0 done (or tables equal), 1 a difference or a data error,
// 2 usage, 77 the data folder does not exist (--check only: nothing to check).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct FigureName {
    const char* abbr;     // key of the figure file
    const char* Name;     // Latin name as shown, with its trailing blanks
    const char* Name_NO;  // Norwegian name
    const char* Name_EN;  // English name, trailing blank kept where it has one
};

// The 89 figures in list order.
const FigureName Figures[] = {
    {"And", "Andromeda  ", "Andromeda", "Chained Maiden"},
    {"Ant", "Antila ", "Luftpumpen", "Air Pump"},
    {"Aps", "Apus  ", "Paradisfuglen", "Bird of Paradise"},
    {"Aqr", "Aquarius  ", "Vannmannen", "Water Bearer"},
    {"Aql", "Aquila ", "Ørnen", "Eagle"},
    {"Ara", "Ara  ", "Alteret", "Altar"},
    {"Ari", "Aries  ", "Væren", "Ram"},
    {"Aur", "Auriga  ", "Kusken", "Charioteer"},
    {"Boo", "Bootes ", "Bjørnevokteren", "Herdsman"},
    {"Cae", "Caelum ", "Gravstikken", "Chisel"},
    {"Cam", "Camelopardalis  ", "Sjiraffen", "Giraffe"},
    {"Cnc", "Cancer  ", "Krepsen", "Crab"},
    {"CVn", "Canes Venatici ", "Jakthundene", "Hunting Dogs "},
    {"CMa", "Canis Major  ", "Store hund", "Great Dog"},
    {"CMi", "Canis Minor ", "Lille hund", "Lesser Dog"},
    {"Cap", "Capricornus ", "Steinbukken", "Sea Goat"},
    {"Car", "Carina ", "Kjølen", "Keel "},
    {"Cas", "Cassiopeia ", "Kassiopeia", "Queen"},
    {"Cen", "Centaurus ", "Kentauren", "Centaur"},
    {"Cep", "Cepheus  ", "Kefevs", "King"},
    {"Cet", "Cetus  ", "Hvalfisken", "Whale"},
    {"Cha", "Chamaeleon ", "Kameleonen", "Chameleon"},
    {"Cir", "Circinus ", "Passeren", "Compasses"},
    {"Col", "Columba ", "Duen", "Dove"},
    {"Com", "Coma Berenices ", "Berenikes hår", "Bernices Hair "},
    {"CrA", "Corona Australis ", "Sydlige krone", "Southern Crown"},
    {"CrB", "Corona Borealis ", "Nordlige krone", "Northern Crown"},
    {"Crv", "Corvus ", "Ravnen", "Crow"},
    {"Crt", "Crater ", "Begeret", "Cup"},
    {"Cru", "Crux ", "Sydkorset", "Southern Cross"},
    {"Cyg", "Cygnus ", "Svanen", "Swan"},
    {"Del", "Delphinus ", "Delfinen", "Dolphin"},
    {"Dor", "Dorado ", "Sverdfisken", "Swordfish"},
    {"Dra", "Draco  ", "Dragen", "Dragon"},
    {"Equ", "Equuleus ", "Folet", "Little Horse"},
    {"Eri", "Eridanus  ", "Eridanus", "River"},
    {"For", "Fornax ", "Ovnen", "Furnace"},
    {"Gem", "Gemini ", "Tvillingene", "Twins"},
    {"Gru", "Grus ", "Tranen", "Crane"},
    {"Her", "Hercules ", "Herkules", "Strongman"},
    {"Hor", "Horologium ", "Pendeluret", "Pendulum Clock"},
    {"Hya", "Hydra ", "Vannslangen", "Sea Serpent"},
    {"Hyi", "Hydrus ", "Lille vannslange", "Lesser Water Snake"},
    {"Ind", "Indus ", "Indianeren", "Indian"},
    {"Lac", "Lacerta  ", "Øglen", "Lizard"},
    {"Leo", "Leo  ", "Løven", "Lion"},
    {"LMi", "Leo Minor ", "Lille løve", "Lesser Lion"},
    {"Lep", "Lepus ", "Haren", "Hare"},
    {"Lib", "Libra  ", "Vekten", "Scales"},
    {"Lup", "Lupus ", "Ulven", "Wolf"},
    {"Lyn", "Lynx ", "Gaupen", "Lynx "},
    {"Lyr", "Lyra ", "Lyren", "Lyre"},
    {"Men", "Mensa ", "Taffelberget", "Table Mountain"},
    {"Mic", "Microscopium ", "Mikroskopet", "Microscope"},
    {"Mon", "Monoceros ", "Enhjørningen", "Unicorn"},
    {"Mus", "Musca ", "Fluen", "Fly"},
    {"Nor", "Norma ", "Vinkelhaken", "Carpenter's Square"},
    {"Oct", "Octans ", "Oktanten", "Octant"},
    {"Oph", "Ophiuchus ", "Slangebæreren", "Serpent Bearer"},
    {"Ori", "Orion ", "Orion", "Hunter"},
    {"Pav", "Pavo ", "Påfuglen", "Peacock"},
    {"Peg", "Pegasus ", "Pegasus", "Winged Horse"},
    {"Per", "Perseus ", "Persevs", "Hero"},
    {"Phe", "Phoenix ", "Føniks", "Phoenix"},
    {"Pic", "Pictor ", "Malerstaffeliet", "Painter's Easel"},
    {"Psc", "Pisces ", "Fiskene", "Fishes"},
    {"PsA", "Piscis Austrinus  ", "Sydlige fisk", "Southern Fish"},
    {"Pup", "Puppis  ", "Akterstavnen", "Stern"},
    {"Pyx", "Pyxis ", "Kompasset", "Compass"},
    {"Ret", "Reticulum  ", "Nettet", "Reticle"},
    {"Sge", "Sagitta ", "Pilen", "Arrow"},
    {"Sgr", "Sagittarius  ", "Skytten", "Archer"},
    {"Sco", "Scorpius ", "Skorpionen", "Scorpion"},
    {"Scl", "Sculptor ", "Billedhuggeren", "Sculptor"},
    {"Sct", "Scutum ", "Skjoldet", "Shield"},
    {"Ser1", "Serpens Caput ", "Slangen 1", "Serpent 1"},
    {"Ser2", "Serpens Cauda ", "Slangen 2", "Serpent 2"},
    {"Sex", "Sextans  ", "Sekstanten", "Sextant"},
    {"Tau", "Taurus  ", "Tyren", "Bull"},
    {"Tel", "Telescopium  ", "Teleskopet", "Telescope"},
    {"Tri", "Triangulum ", "Triangelet", "Triangle"},
    {"TrA", "Triangulum Australe ", "Sydlige triangel", "Southern Triangle"},
    {"Tuc", "Tucana ", "Tukanen", "Toucan"},
    {"UMa", "Ursa Major ", "Store bjørn", "Great Bear"},
    {"UMi", "Ursa Minor ", "Lille bjørn", "Little Bear"},
    {"Vel", "Vela  ", "Seilet", "Sails"},
    {"Vir", "Virgo  ", "Jomfruen", "Maiden"},
    {"Vol", "Volans  ", "Flygefisken", "Flying Fish"},
    {"Vul", "Vulpecula  ", "Reven", "Fox"},
};
constexpr int FigureCount = sizeof Figures / sizeof Figures[0];

// Latin names (trailing blanks removed) whose article name carries
// "_(constellation)".
const std::set<std::string> Disambiguated = {
    "Andromeda", "Aquarius", "Aquila", "Ara", "Aries", "Auriga", "Cancer", "Carina", "Cassiopeia",
    "Cepheus", "Columba", "Corvus", "Crater", "Cygnus", "Draco", "Eridanus", "Gemini", "Grus",
    "Hercules", "Horologium", "Hydra", "Indus", "Leo", "Lepus", "Libra", "Lupus", "Lynx", "Mensa",
    "Norma", "Orion", "Pavo", "Pegasus", "Perseus", "Phoenix", "Pisces", "Sagittarius", "Sculptor",
    "Scutum", "Taurus", "Vela", "Virgo"};

// Article names that do not follow the rule.
const std::map<std::string, std::string> ArticleExceptions = {
    {"Antila", "Antlia"}, {"Bootes", "Bo%C3%B6tes"}, {"Serpens Caput", "Serpens"}, {"Serpens Cauda", "Serpens"}};

const char* const ArticleSite = "https://en.m.wikipedia.org/wiki/";

// The figures whose node lists the program keeps as drawn of old, node for
// node (repeated segments included), in place of the figure file's.
const std::map<std::string, std::string> PrintedFigures = {
    {"And", "0 12533 6860 3627 358 0 5516 4502 3546 3627 3369 6860 5448 4727 6811 9927 0 3369 222173 "
            "222439 222107 0 222173 217675"},
    {"Ant", "0 82150 90610 94890"},
    {"Boo", "0 126660 125162 127762 127665 124897 121370 120136 0 129247 124897 129989 135722 133208 "
            "127762 0 126660 124675 125162"},
    {"CVn", "0 109358 112413"},
    {"Cen", "0 110073 115892 117440 120307 123139 125473 121743 122223 121263 120324 0 121263 110304 "
            "118716 121263 0 118716 122451 128620 0 110304 108483 105435 98718 0 108483 105937 100261"},
    {"Com", "0 108381 114710 114378"},
    {"Per", "0 19058 19356 19476 19373 17878 17506 18925 20902 22928 25940 26630 26961 25642 0 22928 "
            "24760 24912 24398 23180 0 24760 19356 0 18925 17878 0 20902 19373 16895 10516"},
    {"Ser1", "0 146051 141513 141680 141795 140573 138918 141003 142860 141477 140159 141003"},
    {"Ser2", "0 155125 159876 163917 168723 175638"},
    {"UMa", "0 95689 95418 103287 106591 112185 116656 120315 0 71369 81937 95689 95418 84999 71369 0 "
            "81937 84999 82328 77327 76644 0 95689 106591 103287 102224 98262 98231 0 102224 96833 "
            "89758 89021"},
    {"Vul", "0 183439 188260"},
};

struct Star {
    std::int64_t hd = 0, bs = 0, ar = 0, de = 0;
    std::int32_t pmar = 0, pmde = 0, mv = 0, b_v = 0;
    std::string cons;
    int flam = 0;
    std::string bayer, sp;
};

[[noreturn]] void fail(const std::string& msg) { throw std::runtime_error(msg); }

// Bytes from..to (1-based, inclusive) of a record; short records read as blanks.
std::string bytes(const std::string& line, int from, int to)
{
    std::string s;
    for (int i = from; i <= to; ++i)
        s += (i - 1 < int(line.size())) ? line[i - 1] : ' ';
    return s;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string trimRight(const std::string& s)
{
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// A fixed-point text ("-1.46", "+0.045", " 54.0", "47") as an integer scaled by
// 10^decimals, exactly. Fails on an empty field or stray characters.
std::int64_t scaled(const std::string& field, int decimals, const std::string& what)
{
    const std::string t = trim(field);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    std::int64_t whole = 0;
    int digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        whole = whole * 10 + (t[i++] - '0');
        ++digits;
    }
    int fracDigits = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (fracDigits == decimals)
                fail("too many decimals in " + what + " \"" + t + "\"");
            whole = whole * 10 + (t[i++] - '0');
            ++fracDigits;
            ++digits;
        }
    }
    if (digits == 0 || i != t.size())
        fail("unreadable " + what + " \"" + t + "\"");
    for (; fracDigits < decimals; ++fracDigits)
        whole *= 10;
    return negative ? -whole : whole;
}

// Nearest integer of num / den (den > 0), halves to even.
std::int64_t roundDiv(std::int64_t num, std::int64_t den)
{
    std::int64_t q = num / den, r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return q;
}

std::string readFile(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    if (!f)
        fail("cannot read " + p.string());
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Catalogue records by HD number; records without an HD or a position are left out.
std::map<std::int64_t, std::vector<Star>> readCatalog(const std::filesystem::path& path)
{
    std::map<std::int64_t, std::vector<Star>> byHd;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (trim(bytes(line, 26, 31)).empty() || trim(bytes(line, 76, 90)).empty())
            continue;
        Star s;
        const std::string where = "HR " + trim(bytes(line, 1, 4));
        s.bs = scaled(bytes(line, 1, 4), 0, where + " HR");
        s.hd = scaled(bytes(line, 26, 31), 0, where + " HD");
        // Right ascension in tenths of a second of time: degrees x 100000 =
        // tenths x 15 x 100000 / 36000.
        const std::int64_t raTenths = scaled(bytes(line, 76, 77), 0, where + " RA h") * 36000 +
                                      scaled(bytes(line, 78, 79), 0, where + " RA m") * 600 +
                                      scaled(bytes(line, 80, 83), 1, where + " RA s");
        s.ar = roundDiv(raTenths * 125, 3);
        // Declination in arc seconds: degrees x 100000 = seconds x 100000 / 3600.
        const std::int64_t deSeconds = scaled(bytes(line, 85, 86), 0, where + " Dec d") * 3600 +
                                       scaled(bytes(line, 87, 88), 0, where + " Dec m") * 60 +
                                       scaled(bytes(line, 89, 90), 0, where + " Dec s");
        const char sign = line.size() >= 84 ? line[83] : ' ';
        if (sign != '+' && sign != '-')
            fail(where + ": declination sign \"" + std::string(1, sign) + "\"");
        s.de = roundDiv(deSeconds * 250, 9) * (sign == '-' ? -1 : 1);
        s.pmar = std::int32_t(scaled(bytes(line, 149, 154), 3, where + " pmRA"));
        s.pmde = std::int32_t(scaled(bytes(line, 155, 160), 3, where + " pmDE"));
        s.mv = std::int32_t(scaled(bytes(line, 103, 107), 2, where + " V"));
        const std::string bv = bytes(line, 110, 114);
        // A blank colour index (a few stars measured in V only) reads as 0.
        s.b_v = trim(bv).empty() ? 0 : std::int32_t(scaled(bv, 2, where + " B-V"));
        const std::string flam = trim(bytes(line, 5, 7));
        s.flam = flam.empty() ? 0 : int(scaled(flam, 0, where + " Flamsteed"));
        s.bayer = trimRight(bytes(line, 8, 11));
        if (!trim(s.bayer).empty() && s.bayer[0] == ' ')
            fail(where + ": Bayer part \"" + s.bayer + "\" starts with a blank");
        if (s.flam != 0 || !s.bayer.empty())
            s.cons = trim(bytes(line, 12, 14));
        if (s.flam > 255)
            fail(where + ": Flamsteed number above 255");
        s.sp = trim(bytes(line, 128, 147));
        byHd[s.hd].push_back(s);
    }
    return byHd;
}

struct Figure {
    const FigureName* name = nullptr;
    std::string www;
    std::vector<std::int64_t> nodes;
};

std::vector<std::int64_t> parseNodes(const std::string& text, const std::string& what)
{
    std::vector<std::int64_t> nodes;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok)
        nodes.push_back(scaled(tok, 0, what + " node"));
    return nodes;
}

std::map<std::string, std::vector<std::int64_t>> readFigureFile(const std::filesystem::path& path)
{
    std::map<std::string, std::vector<std::int64_t>> byAbbr;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto t1 = line.find('\t');
        const auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos)
            fail("figure line without three columns: " + line);
        const std::string abbr = line.substr(0, t1);
        byAbbr[abbr] = parseNodes(line.substr(t2 + 1), abbr);
    }
    return byAbbr;
}

std::string articleOf(const std::string& latin)
{
    const auto ex = ArticleExceptions.find(latin);
    if (ex != ArticleExceptions.end())
        return ex->second;
    std::string a = latin;
    for (char& c : a)
        if (c == ' ')
            c = '_';
    if (Disambiguated.count(latin))
        a += "_(constellation)";
    return a;
}

// Checks the shape every node list must have: a pen-up node first, no pen-up
// node last, at least two star nodes in every stroke.
void checkShape(const Figure& f)
{
    const std::string n = f.name->abbr;
    if (f.nodes.empty() || f.nodes.front() != 0)
        fail(n + ": node list does not start with a pen-up node");
    if (f.nodes.back() == 0)
        fail(n + ": node list ends with a pen-up node");
    int inStroke = 0;
    for (std::size_t i = 1; i <= f.nodes.size(); ++i) {
        if (i == f.nodes.size() || f.nodes[i] == 0) {
            if (inStroke < 2)
                fail(n + ": a stroke with fewer than two stars");
            inStroke = 0;
        } else {
            ++inStroke;
        }
    }
}

std::string quoted(const std::string& s)
{
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string generate(const std::filesystem::path& dataDir)
{
    const auto catalog = readCatalog(dataDir / "bsc5" / "catalog");
    const auto fileFigures = readFigureFile(dataDir / "figures" / "western_SnT_hd_dedup.tsv");

    std::vector<Figure> figures;
    for (const FigureName& fn : Figures) {
        Figure f;
        f.name = &fn;
        f.www = ArticleSite + articleOf(trimRight(fn.Name));
        const auto printed = PrintedFigures.find(fn.abbr);
        if (printed != PrintedFigures.end()) {
            f.nodes = parseNodes(printed->second, fn.abbr);
        } else {
            const auto it = fileFigures.find(fn.abbr);
            if (it == fileFigures.end())
                fail(std::string("figure ") + fn.abbr + " is not in the figure file");
            f.nodes = it->second;
        }
        checkShape(f);
        figures.push_back(std::move(f));
    }
    if (fileFigures.size() != std::size_t(FigureCount))
        fail("the figure file holds " + std::to_string(fileFigures.size()) + " figures, not " +
             std::to_string(FigureCount));

    auto starOf = [&](std::int64_t hd, const std::string& fig) -> const Star& {
        const auto it = catalog.find(hd);
        if (it == catalog.end())
            fail(fig + ": HD " + std::to_string(hd) + " is not in the catalogue");
        if (it->second.size() != 1)
            fail(fig + ": HD " + std::to_string(hd) + " names more than one catalogue record");
        return it->second.front();
    };

    // The star records in list order, by the rule at the top.
    struct Row {
        const Star* star;
        int figure;
    };
    std::vector<Row> rows;
    for (int fi = 0; fi < FigureCount; ++fi) {
        std::set<std::int64_t> appended;
        for (std::int64_t hd : figures[fi].nodes) {
            if (hd == 0)
                continue;
            const Star& s = starOf(hd, figures[fi].name->abbr);
            const bool isLast = !rows.empty() && rows.back().star == &s && rows.back().figure == fi;
            if (appended.count(hd) && !isLast)
                continue;
            appended.insert(hd);
            rows.push_back({&s, fi});
        }
    }

    std::ostringstream o;
    o << "// The bright-star records and the constellation figures compiled into the\n"
         "// program. Written by tools/makestartables from the Yale Bright Star\n"
         "// Catalogue, 5th revised edition (Hoffleit & Warren, CDS/ADC V/50) and the\n"
         "// Sky & Telescope stick figures (CC BY-SA 2.0, Paul Krizak and Jonathan E.\n"
         "// Piskor); see NOTICES.md. Do not edit: run the generator again.\n"
         "#include \"astro/StarTables.h\"\n\n"
         "namespace astro::startables {\n\n";

    o << "// hd, bs, ar, de, pmar, pmde, mv, b_v, cons, flam, bayer, sp\n";
    o << "const StarRow StarRows[] = {\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Star& s = *rows[i].star;
        o << "    {" << s.hd << ", " << s.bs << ", " << s.ar << ", " << s.de << ", " << s.pmar << ", "
          << s.pmde << ", " << s.mv << ", " << s.b_v << ", " << quoted(s.cons) << ", " << s.flam << ", "
          << quoted(s.bayer) << ", " << quoted(s.sp) << "},  // " << (i + 1) << " "
          << figures[rows[i].figure].name->abbr << "\n";
    }
    o << "};\n";
    o << "const int StarRowCount = " << rows.size() << ";\n\n";

    o << "// HD, RA, DEC; HD 0 lifts the pen\n";
    o << "const FigureNodeRow FigureNodeRows[] = {\n";
    std::size_t nodeCount = 0;
    std::vector<std::size_t> firstNode;
    for (const Figure& f : figures) {
        firstNode.push_back(nodeCount);
        o << "    // " << trimRight(f.name->Name) << "\n";
        for (std::size_t i = 0; i < f.nodes.size(); ++i) {
            if (i % 4 == 0)
                o << "   ";
            if (f.nodes[i] == 0) {
                o << " {0, 0, 0},";
            } else {
                const Star& s = starOf(f.nodes[i], f.name->abbr);
                o << " {" << s.hd << ", " << s.ar << ", " << s.de << "},";
            }
            if (i % 4 == 3 || i + 1 == f.nodes.size())
                o << "\n";
        }
        nodeCount += f.nodes.size();
    }
    o << "};\n";
    o << "const int FigureNodeRowCount = " << nodeCount << ";\n\n";

    o << "// Name, Name_NO, Name_EN, www, Size, index of the first node\n";
    o << "const FigureRow FigureRows[] = {\n";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        o << "    {" << quoted(f.name->Name) << ", " << quoted(f.name->Name_NO) << ", "
          << quoted(f.name->Name_EN) << ",\n     " << quoted(f.www) << ", " << f.nodes.size() << ", "
          << firstNode[i] << "},\n";
    }
    o << "};\n";
    o << "const int FigureRowCount = " << figures.size() << ";\n\n";
    o << "}  // namespace astro::startables\n";
    return o.str();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (!(argc == 3 || check)) {
        std::fprintf(stderr,
                     "usage: makestartables <data folder> <output file>\n"
                     "       makestartables --check <data folder> <tables file>\n");
        return 2;
    }
    const std::filesystem::path dataDir = argv[check ? 2 : 1];
    const std::filesystem::path file = argv[check ? 3 : 2];
    if (check && !std::filesystem::is_directory(dataDir)) {
        std::printf("no data folder at %s: nothing to check\n", dataDir.string().c_str());
        return 77;
    }
    try {
        const std::string text = generate(dataDir);
        if (check) {
            const std::string committed = readFile(file);
            if (committed == text) {
                std::printf("%s is what the generator writes\n", file.string().c_str());
                return 0;
            }
            std::size_t at = 0;
            while (at < text.size() && at < committed.size() && text[at] == committed[at])
                ++at;
            int line = 1;
            for (std::size_t i = 0; i < at; ++i)
                line += text[i] == '\n';
            std::fprintf(stderr, "%s differs from what the generator writes, first at line %d\n",
                         file.string().c_str(), line);
            return 1;
        }
        const std::filesystem::path tmp = file.string() + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out.flush())
                fail("cannot write " + tmp.string());
        }
        std::filesystem::rename(tmp, file);
        std::printf("wrote %s\n", file.string().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makestartables: %s\n", e.what());
        return 1;
    }
}
