// The data folder "GlimmerfallR" and the program's text files: folder set-up,
// the defaults copied out of the resources, the settings and score files, the
// forecast cache, the message file and the station list. Plain routines on
// bytes and small structs, so that the window's handlers stay thin.
//
// Every writer replaces its file atomically: the new content goes to a
// temporary file beside it which is renamed over the old one only when it is
// complete, so a crash or a full disk leaves the previous file intact.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace app::datafiles {

// ---------------------------------------------------------------- names
inline const QString FolderName = QStringLiteral("GlimmerfallR");
inline const QString SettingsFile = QStringLiteral("NX4GINIE.txt");
inline const QString StationsFile = QStringLiteral("NX4GLOCA.txt");
inline const QString ForecastFile = QStringLiteral("NX4GFCST.txt");
inline const QString ScoresFile = QStringLiteral("Scores.txt");
inline const QString MessageFile = QStringLiteral("Message.txt");
inline constexpr int SoundCount = 15;

// Status texts of a data folder that can't be used and of a stations file
// that can't be read.
inline const QString FolderNotWritableText = QStringLiteral("Data folder not writable - using built-in defaults");
inline const QString StationsNotReadableText = QStringLiteral("Stations not readable - using built-in stations");
// A folder that holds every file but can't be written: the files are read,
// and the changes of the run can't be saved.
inline const QString FolderReadOnlyText = QStringLiteral("Data folder not writable - changes will not be saved");
// "Settings not writable - changes will not be saved" for a file that the
// close must write and can't (`what` names the file's content).
QString NotWritableText(const QString& what);
// "Scores not readable - using built-in scores": a file of the folder that
// can't be read, so that its built-in copy stands in for it.
QString NotReadableText(const QString& what, const QString& builtIn);
// "EarthMap_2048x1024.png too large, using the built-in map".
QString TooLargeText(const QString& fileName, const QString& builtIn);
// Written at the close when a file could not be saved.
QString NotSavedText(const QStringList& what);
// The largest help page that is read (the shipped one has a few tens of kB).
inline constexpr qint64 HelpPageSizeLimit = 1024 * 1024;

// The folder under the given Documents directory.
QString DataFolderPath(const QString& documentsRoot);
// Creates the folder with all missing parents; true when it exists afterwards.
bool EnsureFolder(const QString& folder);
// The folder exists and the user may make files in it.
bool FolderWritable(const QString& folder);
// Whether the entry at path could be replaced by a writer (in a folder that
// can be written): it is no link and no folder, and an existing file may be
// written.
bool EntryReplaceable(const QString& path);
// "n_SFX_96k.mp3" in the folder, n = 0..14.
QString SoundFilePath(const QString& folder, int n);

// ---------------------------------------------------------------- resources
// Resource path of the entry of a resource folder (":/defaults",
// ":/sounds", ":/textures") whose name without extension is `name`,
// compared without regard to case; empty when there is none.
QString FindResource(const QString& resourceFolder, const QString& name);
// The resource path behind each default: "NX4GINIE" -> ":/defaults/NX4GINIE.txt".
QString DefaultTextResource(const QString& name);
QString SoundResource(int n);
QString TextureResource(const QString& name);

// ---------------------------------------------------------------- writing
// Writes data to path atomically. Returns false (and leaves any previous
// file untouched) when the file cannot be written completely, and when the
// entry at path is a link: a link, whether it leads somewhere or not, is
// never written through.
bool WriteFileAtomically(const QString& path, const QByteArray& data);
// Saves an image as PNG, atomically.
bool WriteImageAtomically(const QString& path, const QImage& image);
// Test seam: called with the path when half of a write is done; returning
// true abandons the write there, as after a crash or a full disk.
void SetWriteFaultForTesting(std::function<bool(const QString& path)> fault);

// ---------------------------------------------------------------- text lines
// Splits text into lines at CR LF, LF or CR; a line break at the very end
// starts no further line, so "a\nb\n\n" is {"a", "b", ""}.
QList<QByteArray> SplitLines(const QByteArray& text);
// Each line followed by LF.
QByteArray JoinLines(const QList<QByteArray>& lines);

// ---------------------------------------------------------------- defaults
// Whether there is an entry at path: a file, a folder, or a link, even one
// that leads nowhere (which is the user's too and is never written through).
bool EntryExists(const QString& path);
// The entry at path is a link, dangling or not. Such an entry of the data
// folder is neither read nor written; its built-in copy stands in for it.
bool IsLink(const QString& path);
// Copies a text resource line by line into target when target is missing.
// Returns true when the file exists afterwards.
bool CopyTextDefault(const QString& resourcePath, const QString& target);
// Copies a resource byte for byte when target is missing.
bool CopyBinaryDefault(const QString& resourcePath, const QString& target);
// Decodes an image resource and saves it as PNG when target is missing.
// `decoded`, when given, receives the decoded resource if it was decoded,
// so that the caller need not decode the new file again.
bool CopyImageDefault(const QString& resourcePath, const QString& target, QImage* decoded = nullptr);

// What an image file holds, told from its header before it is decoded.
enum class ImageFileKind {
    Readable,  // an image of its format that can be decoded
    TooLarge,  // an image larger than the decoder's allocation limit
    Damaged,   // not an image of its format (or not an image at all)
    Unreadable,  // the file can't be opened for reading (its permissions)
};
// Looks at the header of the file; decodes nothing.
ImageFileKind CheckImageFile(const QString& path);
// Decodes the file. A file whose header passed but whose data is damaged
// gives a null image.
QImage DecodeImageFile(const QString& path);

// The text without a leading UTF-8 byte-order mark (as some editors save it).
QByteArray WithoutByteOrderMark(const QByteArray& text);

// ---------------------------------------------------------------- value reading
// Reads values the way the data files are laid out: numbers skip blanks and
// line breaks and end at the next blank or line break (the end of the text
// gives 0 and no error); a text takes the rest of the current line.
class ValueReader {
public:
    explicit ValueReader(QByteArray text) : text_(std::move(text)) {}
    bool ReadInt(std::int32_t& out);
    bool ReadInt64(long long& out);
    bool ReadReal(double& out);
    // The rest of the current line, without its line break, which is skipped.
    QString ReadLine();
    // Skips the rest of the current line and its line break.
    void SkipLine();
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    QByteArray Token();
    QByteArray text_;
    qsizetype pos_ = 0;
};

// The value of the leading decimal number of a trimmed text ("4.5 " -> 4.5,
// "-25.0" -> -25, "high" -> 0, "" -> 0). Never fails.
double LeadingNumber(const QString& text);

// ---------------------------------------------------------------- settings "NX4GINIE.txt"
struct Settings {
    std::int32_t StationIndex = 1;        // line 1: item of the station list
    double KpValue = 3.0;                 // 2
    double LastForecastTime = 0;          // 3 (days since 30.12.1899, UT)
    double KpNow = 3.0, KpNext3h = 3.0, KpNext6h = 3.0;  // 4-6
    std::int32_t SelectedBody = 0;        // 7
    std::int32_t SelectedStarHD = 8890;   // 8
    std::int32_t LaserMode = 1;           // 9
    std::int32_t BodyIndex = 0;           // 10
    std::int32_t ForecastCounter = -1;    // 11
    std::int32_t Top = 0, Left = 0, Width = 320, Height = 480;  // 12-15
    std::optional<std::int32_t> MagEpochIndex;  // 16 (none: keep the present one)
    std::int32_t LaserTag3D = 1;          // 17: tag of the 3D menu's laser icon (0 = on)
    std::int32_t LaserTagSky = 1;         // 18: tag of the SKY menu's laser icon
    bool SpeechOn = true;                 // 19: exactly 1 is on
    QString DeviceToken = QStringLiteral("DeviceToken");  // 20
};

// The values used when the settings file cannot be read.
Settings FallbackSettings();
// Reads the settings text. On failure (a line that is not a number) returns
// false; `out` then holds what was read before the error.
bool ParseSettings(const QByteArray& text, Settings& out);
// Values outside their ranges read as their defaults: body indexes 0..9,
// laser mode -1..3, star HD 1..359083 (or -1, none), station index >= -1;
// a Kp or time that is not a finite number reads as its default.
void CheckSettingsRanges(Settings& s);
QByteArray FormatSettings(const Settings& s);

// ---------------------------------------------------------------- scores "Scores.txt"
struct Scores {
    std::int32_t QuizIndex = 0;
    std::array<int, 11> Done{}, Score{};
};
// indexRead tells whether line 1 was read (the quiz selection is made even
// when a later line fails).
// A done flag other than 0 or 1 and a score outside 0..10 read as 0.
bool ParseScores(const QByteArray& text, Scores& out, bool& indexRead);
QByteArray FormatScores(const Scores& s);

// ---------------------------------------------------------------- forecast cache "NX4GFCST.txt"
// Reads the 24 slot times and Kp values in place; stops at the first value
// that is not a number (the entries read so far keep their new values).
// Returns false on such an error.
// A Kp the program can use (finite, 0..9) and a date-time of the calendar
// (finite, years 1..9999).
bool IsKp(double v);
bool IsDateTime(double t);

bool ParseForecastCache(const QByteArray& text, std::array<double, 24>& times, std::array<double, 24>& kp);
// The slot times of a forecast: each later than the one before.
bool SlotTimesIncrease(const std::array<double, 24>& times);
QByteArray FormatForecastCache(const std::array<double, 24>& times, const std::array<double, 24>& kp);

// ---------------------------------------------------------------- "Message.txt"
// Reads the counter and the two texts in place; a first line that is not a
// number changes nothing. Returns false on that error.
bool ParseMessage(const QByteArray& text, std::int32_t& counter, QString& rationale, QString& note);
// Three lines; line breaks inside a text become blanks, so the file keeps
// its three lines.
QByteArray FormatMessage(std::int32_t counter, const QString& rationale, const QString& note);

// ---------------------------------------------------------------- stations "NX4GLOCA.txt"
struct Station_rec;
using TStation = Station_rec*;
struct Station_rec {
    QString Name;
    double latitude = 0, Longitude = 0, Altitude = 0, ViewAltitude = 0;
    std::int32_t Index = 0;  // 1-based place in the list
    std::unique_ptr<Station_rec> Next;

    Station_rec() = default;
    Station_rec(const Station_rec&) = delete;
    Station_rec& operator=(const Station_rec&) = delete;
    // Frees the rest of the list node by node, never recursively.
    ~Station_rec()
    {
        std::unique_ptr<Station_rec> rest = std::move(Next);
        while (rest)
            rest = std::move(rest->Next);
    }
};

// Records of five lines until the end of the text; a record cut short still
// makes a station, missing number lines reading as 0. A record whose
// latitude is not within -90..90 or whose longitude is not finite is no
// place on the Earth and is skipped; a longitude outside -180..180 is
// brought into that range (400 is read as 40).
std::unique_ptr<Station_rec> ParseStations(const QByteArray& text);
// The five lines of each station, in list order.
QByteArray FormatStations(const Station_rec* list);
// The view altitude stored for a camera position: its Z, or -25 when the
// camera stands exactly at -5.
double ViewAltitudeForCamera(double cameraZ);
int StationCount(const Station_rec* list);
TStation FindStation(Station_rec* list, std::int32_t index);

// ---------------------------------------------------------------- window bounds
// A rectangle that lies on none of the screens (less than a 48 x 24 corner
// of it visible on each) is moved to the top-left of the first screen.
QRect PlaceOnScreens(const QRect& bounds, const QList<QRect>& screens);
// The stored window bounds as a rectangle the screens can hold: the size
// shrunk to the screen of its top-left corner (else the one it overlaps
// most, else the first one) and grown to at least `minimum`, even where that is larger
// than the screen; a negative size counts as 0. The position is kept (within
// 2^24 pixels of the origin).
QRect FitToScreens(int left, int top, int width, int height, const QList<QRect>& screens, const QSize& minimum);

}  // namespace app::datafiles
