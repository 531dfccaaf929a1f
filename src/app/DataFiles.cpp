/*
 * Turns the program's text files into plain structs and back, and puts built-in copies of missing
 * files into the data folder. Reading goes through ValueReader, whose position moves through the
 * bytes as a parser asks for numbers and lines; each parser has a formatter that writes the fields
 * in the same order, so a change to one needs the same change in the other. Writing ends in
 * WriteFileAtomically, which the copy routines also use. Parsed settings still need
 * CheckSettingsRanges, since ParseSettings checks syntax only. The one state shared between calls
 * is the write-fault hook; the last part fits stored window bounds to the present screens.
 */
#include "app/DataFiles.h"

#include "astro/DateTime.h"
#include "astro/NumberFormat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::datafiles {

namespace {

// The hook lives in a function-local static, so it is built at its first use; an empty function
// means that writes run through undisturbed.
std::function<bool(const QString&)>& WriteFault()
{
    static std::function<bool(const QString&)> fault;
    return fault;
}

QByteArray Ascii(const std::string& s) { return QByteArray::fromStdString(s); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

void MakeUserWritable(const QString& path)
{
    // The owner's read and write bits are added to the permissions the file already has, so rights
    // of group and others stay as they are.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

// ---------------------------------------------------------------- names

QString DataFolderPath(const QString& documentsRoot)
{
    return QDir(documentsRoot).filePath(FolderName);
}

bool EnsureFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // A plain file of this name is not a folder: mkpath fails on it and the result is false. The
    // second isDir check asks the disk again instead of relying on mkpath's answer alone.
    QFileInfo fi(folder);
    if (fi.isDir())
        return true;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

bool FolderWritable(const QString& folder)
{
    // Asked of the system (access(2), which also knows a read-only mount);
    // nothing is written, since the timer asks again every 15 s.
    const QFileInfo fi(folder);
    return !folder.isEmpty() && fi.isDir() && fi.isWritable();
}

bool EntryReplaceable(const QString& path)
{
    const QFileInfo fi(path);
    // The link test has to come first: exists() follows a link, so a dangling one would look like
    // a missing entry below and count as replaceable.
    if (fi.isSymLink() || fi.isDir())
        return false;
    // A missing entry counts as replaceable, because a writer can simply create it.
    return !fi.exists() || (fi.isFile() && fi.isWritable());
}

QString NotWritableText(const QString& what) { return what + QStringLiteral(" not writable - changes will not be saved"); }

QString NotReadableText(const QString& what, const QString& builtIn)
{
    return what + QStringLiteral(" not readable - using built-in ") + builtIn;
}

QString TooLargeText(const QString& fileName, const QString& builtIn)
{
    return fileName + QStringLiteral(" too large, using the built-in ") + builtIn;
}

QString NotSavedText(const QStringList& what) { return what.join(QStringLiteral(", ")) + QStringLiteral(" not saved"); }

QString SoundFilePath(const QString& folder, int n)
{
    return QDir(folder).filePath(QString::number(n) + QStringLiteral("_SFX_96k.mp3"));
}

// ---------------------------------------------------------------- resources

QString FindResource(const QString& resourceFolder, const QString& name)
{
    const QString wanted = name.trimmed();
    const QDir dir(resourceFolder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        // completeBaseName drops only the last extension, so "1_SFX.mp3" matches "1_SFX". If two
        // entries differ only in extension or case, the first in the directory listing wins.
        if (QFileInfo(entry).completeBaseName().compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

QString DefaultTextResource(const QString& name) { return FindResource(QStringLiteral(":/defaults"), name); }
QString SoundResource(int n) { return FindResource(QStringLiteral(":/sounds"), QString::number(n) + QStringLiteral("_SFX")); }
QString TextureResource(const QString& name) { return FindResource(QStringLiteral(":/textures"), name); }

// ---------------------------------------------------------------- writing

void SetWriteFaultForTesting(std::function<bool(const QString&)> fault) { WriteFault() = std::move(fault); }

bool WriteFileAtomically(const QString& path, const QByteArray& data)
{
    // The atomic writer would follow the link and write where it leads.
    if (IsLink(path))
        return false;
    // An exception, for instance from the fault hook, becomes a plain false. Unwinding destroys
    // the uncommitted QSaveFile, which discards its temporary file and leaves the old one in
    // place.
    try {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // The data goes out in two parts so that the hook can step in between them. With 5 bytes
        // the parts are 2 and 3; with none both writes are of length 0 and an empty file is
        // committed.
        const qsizetype half = data.size() / 2;
        if (f.write(data.constData(), half) != half) {
            f.cancelWriting();
            return false;
        }
        if (WriteFault()) {
            // Without the flush the first half could still sit in the buffer, and the hook would
            // not find a half-written file on the disk.
            f.flush();
            if (WriteFault()(path)) {
                // The writer goes away half-way without committing.
                f.cancelWriting();
                return false;
            }
        }
        if (f.write(data.constData() + half, data.size() - half) != data.size() - half) {
            f.cancelWriting();
            return false;
        }
        // Only here does the new content take the place of the old file; each return before this
        // point leaves the old one untouched.
        if (!f.commit())
            return false;
        // Permissions are set after the commit, when path names the new file. A failure here does
        // not change the result, since the data is already saved.
        MakeUserWritable(path);
        return true;
    } catch (...) {
        return false;
    }
}

bool WriteImageAtomically(const QString& path, const QImage& image)
{
    if (image.isNull())
        return false;
    // The picture is encoded completely in memory first, so an encoder error is noticed before
    // anything at path is touched.
    QByteArray png;
    QBuffer buf(&png);
    // A light compression level: the maps are written once, on the first
    // start, while the user waits for the globe.
    if (!buf.open(QIODevice::WriteOnly) || !image.save(&buf, "PNG", 80))
        return false;
    return WriteFileAtomically(path, png);
}

// ---------------------------------------------------------------- text lines

QList<QByteArray> SplitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(text.mid(start, i - start));
            // CR LF is one break, so its LF is stepped over here. For "a\r\nb" the line "a" is
            // added at index 1, start becomes 3 and "b" follows as the tail.
            if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    // Only a tail with at least one byte makes a further line; after a final line break start
    // equals n and nothing is added.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray JoinLines(const QList<QByteArray>& lines)
{
    // The last line gets its LF too, so splitting and joining normalises a text: "a\r\nb" becomes
    // "a\nb\n".
    QByteArray out;
    for (const QByteArray& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

// ---------------------------------------------------------------- defaults

namespace {

// On failure out keeps its old content. The empty path is what FindResource returns when it has no
// match.
bool ReadResource(const QString& resourcePath, QByteArray& out)
{
    if (resourcePath.isEmpty())
        return false;
    QFile f(resourcePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return true;
}

}  // namespace

bool EntryExists(const QString& path)
{
    const QFileInfo fi(path);
    // exists() is false for a link that leads nowhere, so links are asked for separately.
    return fi.exists() || fi.isSymLink();
}

bool IsLink(const QString& path) { return QFileInfo(path).isSymLink(); }

bool CopyTextDefault(const QString& resourcePath, const QString& target)
{
    // An entry that is already there counts as success and is never overwritten, which keeps the
    // user's own edits.
    if (EntryExists(target))
        return true;
    QByteArray text;
    if (!ReadResource(resourcePath, text))
        return false;
    return WriteFileAtomically(target, JoinLines(SplitLines(text)));
}

bool CopyBinaryDefault(const QString& resourcePath, const QString& target)
{
    if (EntryExists(target))
        return true;
    QByteArray bytes;
    if (!ReadResource(resourcePath, bytes))
        return false;
    return WriteFileAtomically(target, bytes);
}

bool CopyImageDefault(const QString& resourcePath, const QString& target, QImage* decoded)
{
    if (EntryExists(target))
        return true;
    if (resourcePath.isEmpty())
        return false;
    const QImage image(resourcePath);
    // The caller gets the picture before the write is tried, so it can be used even if saving
    // fails. It is null when decoding failed, and untouched when the target already existed.
    if (decoded)
        *decoded = image;
    return WriteImageAtomically(target, image);
}

ImageFileKind CheckImageFile(const QString& path)
{
    // A file the user can't read is no proof of damage: it is left alone.
    QFile file(path);
    // Opening the file separately tells missing permission from bad content, which the reader's
    // canRead alone would not. It is closed again because the reader opens the path itself.
    if (!file.open(QIODevice::ReadOnly))
        return ImageFileKind::Unreadable;
    file.close();
    QImageReader reader(path);
    if (!reader.canRead())
        return ImageFileKind::Damaged;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return ImageFileKind::Damaged;
    // The decoder refuses a picture above its allocation limit; its bytes
    // follow from the pixel format the file decodes to.
    const QImage::Format format = reader.imageFormat();
    // When the header does not tell the pixel format, 32 bits per pixel are assumed.
    const int bits = format == QImage::Format_Invalid ? 32 : int(QImage::toPixelFormat(format).bitsPerPixel());
    // Worked out in double, so huge sizes in a header cannot overflow. A 2048 x 1024 picture at 32
    // bits gives 8388608 bytes, which is 8 MB.
    const double bytes = double(size.width()) * double(size.height()) * bits / 8.0;
    const int limitMB = QImageReader::allocationLimit();
    // A limit of 0 means that the decoder has none, so no size is too large then.
    if (limitMB > 0 && bytes > double(limitMB) * 1024.0 * 1024.0)
        return ImageFileKind::TooLarge;
    return ImageFileKind::Readable;
}

QImage DecodeImageFile(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

QByteArray WithoutByteOrderMark(const QByteArray& text)
{
    return text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
}

// ---------------------------------------------------------------- value reading

QByteArray ValueReader::Token()
{
    // Line breaks count as blanks, so a number may stand on a later line and empty lines before it
    // are passed over. The position stops in front of the blank that ends the token, so a
    // following SkipLine still finds the break of the same line. An empty token can therefore only
    // mean the end of the text.
    while (pos_ < text_.size() && IsBlank(text_.at(pos_)))
        ++pos_;
    const qsizetype start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_.at(pos_)))
        ++pos_;
    return text_.mid(start, pos_ - start);
}

bool ValueReader::ReadInt64(long long& out)
{
    const QByteArray t = Token();
    if (t.isEmpty()) {  // end of the text
        out = 0;
        return true;
    }
    long long v = 0;
    // A token that is not a number leaves out unchanged, but the position has already moved past
    // it.
    if (!astro::TryParseInt(std::string_view(t.constData(), size_t(t.size())), v))
        return false;
    out = v;
    return true;
}

bool ValueReader::ReadInt(std::int32_t& out)
{
    // The number is read in 64 bits first, so 2147483648 is refused by the range check instead of
    // wrapping to a negative value.
    long long v = 0;
    if (!ReadInt64(v))
        return false;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;  // out of range of a 32-bit integer
    out = static_cast<std::int32_t>(v);
    return true;
}

bool ValueReader::ReadReal(double& out)
{
    const QByteArray t = Token();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    double v = 0;
    if (!astro::TryParseReal(std::string_view(t.constData(), size_t(t.size())), v))
        return false;
    out = v;
    return true;
}

QString ValueReader::ReadLine()
{
    // Starts exactly at the position and skips no blanks. After a number the caller must call
    // SkipLine first, or it gets the remainder of the number's own line.
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_.at(pos_) != '\r' && text_.at(pos_) != '\n')
        ++pos_;
    const QString line = QString::fromUtf8(text_.mid(start, pos_ - start));
    // The position stands on the line break now, so this call only steps over it.
    SkipLine();
    return line;
}

void ValueReader::SkipLine()
{
    while (pos_ < text_.size() && text_.at(pos_) != '\r' && text_.at(pos_) != '\n')
        ++pos_;
    if (pos_ < text_.size()) {
        // CR LF is passed as one break; otherwise its LF would read as an extra empty line in the
        // next ReadLine.
        if (text_.at(pos_) == '\r' && pos_ + 1 < text_.size() && text_.at(pos_ + 1) == '\n')
            ++pos_;
        ++pos_;
    }
}

double LeadingNumber(const QString& text)
{
    // Characters outside Latin-1 do not survive the conversion as digits, so they end the scan
    // like any other text.
    const QByteArray t = text.trimmed().toLatin1();
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && t.at(i) >= '0' && t.at(i) <= '9')
            ++i;
        return i - from;
    };
    if (i < n && (t.at(i) == '+' || t.at(i) == '-'))
        ++i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers, while "-" and "."
    // have none and give 0.
    qsizetype count = digits();
    if (i < n && t.at(i) == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return 0;
    // The end is set before the exponent is tried and moves on only if the exponent has digits:
    // "5em" is cut to "5", "4.5e2x" to "4.5e2".
    qsizetype end = i;
    if (i < n && (t.at(i) == 'e' || t.at(i) == 'E')) {
        ++i;
        if (i < n && (t.at(i) == '+' || t.at(i) == '-'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    double v = 0;
    if (!astro::TryParseReal(std::string_view(t.constData(), size_t(end)), v))
        return 0;
    return v;
}

// ---------------------------------------------------------------- settings

Settings FallbackSettings()
{
    // Only the forecast time is set here; the other fields keep the initial values of the struct,
    // so MagEpochIndex stays empty.
    Settings s;
    astro::TDateTime t = 0;
    astro::TryParseDate("10.12.1966", t);
    s.LastForecastTime = t;
    return s;
}

bool ParseSettings(const QByteArray& text, Settings& s)
{
    ValueReader r(text);
    // The rest of the line after the number is dropped, so a remark behind a value does no harm.
    // These helpers are chained with ||, which stops at the first bad line and leaves the later
    // fields as they were.
    auto intLine = [&r](std::int32_t& v) {
        if (!r.ReadInt(v))
            return false;
        r.SkipLine();
        return true;
    };
    auto realLine = [&r](double& v) {
        if (!r.ReadReal(v))
            return false;
        r.SkipLine();
        return true;
    };
    if (!intLine(s.StationIndex) || !realLine(s.KpValue) || !realLine(s.LastForecastTime))
        return false;
    // These three are read as text lines, so a word such as "high" gives 0 instead of ending the
    // reading. Unlike the number lines, an empty line is not passed over here but counts as a
    // value.
    s.KpNow = LeadingNumber(r.ReadLine());
    s.KpNext3h = LeadingNumber(r.ReadLine());
    s.KpNext6h = LeadingNumber(r.ReadLine());
    if (!intLine(s.SelectedBody) || !intLine(s.SelectedStarHD) || !intLine(s.LaserMode) ||
        !intLine(s.BodyIndex) || !intLine(s.ForecastCounter) || !intLine(s.Top) || !intLine(s.Left) ||
        !intLine(s.Width) || !intLine(s.Height))
        return false;
    // Read through a local because the field is optional. It is set even when the text ends before
    // this line, because a missing number reads as 0.
    std::int32_t epoch = 0;
    if (!intLine(epoch))
        return false;
    s.MagEpochIndex = epoch;
    std::int32_t speech = 0;
    if (!intLine(s.LaserTag3D) || !intLine(s.LaserTagSky) || !intLine(speech))
        return false;
    s.SpeechOn = speech == 1;
    s.DeviceToken = r.ReadLine();
    return true;
}

void CheckSettingsRanges(Settings& s)
{
    const Settings d = FallbackSettings();
    // There is no upper check, since the length of the station list is not known here.
    if (s.StationIndex < -1)
        s.StationIndex = -1;
    if (s.SelectedBody < 0 || s.SelectedBody > 9)
        s.SelectedBody = d.SelectedBody;
    if (s.BodyIndex < 0 || s.BodyIndex > 9)
        s.BodyIndex = d.BodyIndex;
    if (s.LaserMode < -1 || s.LaserMode > 3)
        s.LaserMode = d.LaserMode;
    // -1 is kept as "none", while 0 or 359084 falls back to the default star.
    if (s.SelectedStarHD != -1 && (s.SelectedStarHD < 1 || s.SelectedStarHD > 359083))
        s.SelectedStarHD = d.SelectedStarHD;
    // A Kp of 9.5 or one that is not finite becomes 3.0, each of the four on its own. The window
    // bounds, tags and counter are not checked in this function.
    for (double* kp : {&s.KpValue, &s.KpNow, &s.KpNext3h, &s.KpNext6h})
        if (!IsKp(*kp))
            *kp = 3.0;
    if (!IsDateTime(s.LastForecastTime))
        s.LastForecastTime = d.LastForecastTime;
}

QByteArray FormatSettings(const Settings& s)
{
    QByteArray out;
    auto line = [&out](const QByteArray& v) {
        out += v;
        out += '\n';
    };
    auto num = [](long long v) { return QByteArray::number(v); };
    // The order of these lines is the file format: ParseSettings finds a value by its place alone,
    // so a line added or moved here must be added or moved there.
    line(num(s.StationIndex));
    line(Ascii(astro::FormatFixed(s.KpValue, 4, 2)));
    line(Ascii(astro::FormatExponentReal(s.LastForecastTime)));
    line(Ascii(astro::FormatFixed(s.KpNow, 4, 2)));
    line(Ascii(astro::FormatFixed(s.KpNext3h, 4, 2)));
    line(Ascii(astro::FormatFixed(s.KpNext6h, 4, 2)));
    line(num(s.SelectedBody));
    line(num(s.SelectedStarHD));
    line(num(s.LaserMode));
    line(num(s.BodyIndex));
    line(num(s.ForecastCounter));
    line(num(s.Top));
    line(num(s.Left));
    line(num(s.Width));
    line(num(s.Height));
    // An empty epoch is written as 0 and comes back as a set 0, not as empty.
    line(num(s.MagEpochIndex.value_or(0)));
    line(num(s.LaserTag3D));
    line(num(s.LaserTagSky));
    line(num(s.SpeechOn ? 1 : 0));
    QString token = s.DeviceToken;
    // ParseSettings takes the token as one line, so a break inside it would cut it off there.
    token.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    line(token.toUtf8());
    return out;
}

// ---------------------------------------------------------------- scores

bool ParseScores(const QByteArray& text, Scores& s, bool& indexRead)
{
    // Cleared first, so a caller never sees a stale true. An empty text still sets it to true
    // below, because the end of the text reads as 0.
    indexRead = false;
    ValueReader r(text);
    if (!r.ReadInt(s.QuizIndex))
        return false;
    indexRead = true;
    r.SkipLine();
    for (int i = 0; i < 11; ++i) {
        std::int32_t done = 0, score = 0;
        if (!r.ReadInt(done))
            return false;
        // The flag is stored before the score is read, so a bad score leaves this entry with its
        // new flag and old score. A value out of range is replaced by 0 and does not end the
        // reading.
        s.Done[i] = (done == 0 || done == 1) ? done : 0;
        if (!r.ReadInt(score))
            return false;
        s.Score[i] = (score >= 0 && score <= 10) ? score : 0;
        r.SkipLine();
    }
    return true;
}

QByteArray FormatScores(const Scores& s)
{
    QByteArray out = QByteArray::number(s.QuizIndex) + '\n';
    for (int i = 0; i < 11; ++i)
        out += QByteArray::number(s.Done[i]) + ' ' + QByteArray::number(s.Score[i]) + '\n';
    return out;
}

// ---------------------------------------------------------------- forecast cache

bool IsKp(double v) { return std::isfinite(v) && v >= 0 && v <= 9; }

// The upper bound is excluded so that the whole last day counts: 2958465.99 is still a date-time,
// 2958466 is not.
bool IsDateTime(double t) { return std::isfinite(t) && t >= -693593.0 && t < 2958466.0; }

bool ParseForecastCache(const QByteArray& text, std::array<double, 24>& times, std::array<double, 24>& kp)
{
    // A value that is no date or no Kp ends the reading like any unreadable
    // number: the slots read so far keep their new values.
    ValueReader r(text);
    // A text that ends early is no error here: the missing times and Kp values read as 0, and both
    // pass their checks. Such a cache shows up in SlotTimesIncrease, because the zero times do not
    // rise.
    for (int k = 0; k < 24; ++k) {
        double t = 0, v = 0;
        if (!r.ReadReal(t) || !IsDateTime(t))
            return false;
        // The time is stored before its Kp is read, so a bad Kp leaves this slot with a new time
        // and an old Kp.
        times[k] = t;
        r.SkipLine();
        if (!r.ReadReal(v) || !IsKp(v))
            return false;
        kp[k] = v;
        r.SkipLine();
    }
    return true;
}

bool SlotTimesIncrease(const std::array<double, 24>& times)
{
    // Written as a negated comparison so that a NaN fails as well; two equal times fail too.
    for (size_t k = 1; k < times.size(); ++k)
        if (!(times[k] > times[k - 1]))
            return false;
    return true;
}

QByteArray FormatForecastCache(const std::array<double, 24>& times, const std::array<double, 24>& kp)
{
    QByteArray out;
    for (int k = 0; k < 24; ++k) {
        // Two lines for each slot, time first, as ParseForecastCache expects them.
        out += Ascii(astro::FormatFixed(times[k], 10, 6)) + '\n';
        out += Ascii(astro::FormatExponentReal(kp[k])) + '\n';
    }
    return out;
}

// ---------------------------------------------------------------- message

bool ParseMessage(const QByteArray& text, std::int32_t& counter, QString& rationale, QString& note)
{
    ValueReader r(text);
    std::int32_t c = 0;
    // Only the counter can fail. Texts missing at the end of the file read as empty strings.
    if (!r.ReadInt(c))
        return false;
    counter = c;
    r.SkipLine();
    rationale = r.ReadLine();
    note = r.ReadLine();
    return true;
}

QByteArray FormatMessage(std::int32_t counter, const QString& rationale, const QString& note)
{
    auto oneLine = [](QString t) {
        // CR LF is replaced first so that it becomes one blank; the single replacements below
        // would make two of it.
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t.toUtf8();
    };
    return QByteArray::number(counter) + '\n' + oneLine(rationale) + '\n' + oneLine(note) + '\n';
}

// ---------------------------------------------------------------- stations

std::unique_ptr<Station_rec> ParseStations(const QByteArray& text)
{
    std::unique_ptr<Station_rec> head;
    // The list is owned from head through the Next pointers; tail only points at the last node, so
    // appending needs no walk through the list.
    Station_rec* tail = nullptr;
    ValueReader r(text);
    std::int32_t count = 0;
    while (!r.AtEnd()) {
        auto node = std::make_unique<Station_rec>();
        node->Name = r.ReadLine();
        node->latitude = LeadingNumber(r.ReadLine());
        node->Longitude = LeadingNumber(r.ReadLine());
        node->Altitude = LeadingNumber(r.ReadLine());
        node->ViewAltitude = LeadingNumber(r.ReadLine());
        // The latitude test is negated so that a NaN is refused too. The skipped node is freed at
        // once, and its five lines are already consumed, so the next record starts in the right
        // place.
        if (!(node->latitude >= -90.0 && node->latitude <= 90.0) || !std::isfinite(node->Longitude))
            continue;  // no place on the Earth
        if (node->Longitude < -180.0 || node->Longitude > 180.0) {
            // fmod keeps the sign of its first operand, hence the correction below. For -190 it
            // gives -10, then 350, and the result is 170; for 400 it gives 220 and the result is
            // 40.
            double lon = std::fmod(node->Longitude + 180.0, 360.0);
            if (lon < 0)
                lon += 360.0;
            node->Longitude = lon - 180.0;
        }
        // Counted only after the checks, so the indexes run 1, 2, 3 without gaps even when records
        // were skipped.
        node->Index = ++count;
        // The plain pointer is taken before the move, which leaves node empty.
        Station_rec* raw = node.get();
        if (tail)
            tail->Next = std::move(node);
        else
            head = std::move(node);
        tail = raw;
    }
    return head;
}

QByteArray FormatStations(const Station_rec* list)
{
    QByteArray out;
    // A null list gives an empty text. The blank before each number's line break is trimmed away
    // by LeadingNumber on reading.
    for (const Station_rec* s = list; s; s = s->Next.get()) {
        QString name = s->Name;
        name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        out += name.toUtf8() + '\n';
        out += Ascii(astro::FormatFixed(s->latitude, 10, 6)) + " \n";
        out += Ascii(astro::FormatFixed(s->Longitude, 10, 6)) + " \n";
        out += Ascii(astro::FormatFixed(s->Altitude, 4, 1)) + " \n";
        out += Ascii(astro::FormatFixed(s->ViewAltitude, 4, 1)) + " \n";
    }
    return out;
}

double ViewAltitudeForCamera(double cameraZ) { return cameraZ == -5.0 ? -25.0 : cameraZ; }

int StationCount(const Station_rec* list)
{
    int n = 0;
    for (; list; list = list->Next.get())
        ++n;
    return n;
}

TStation FindStation(Station_rec* list, std::int32_t index)
{
    // The result points into the list and owns nothing, so it is valid only while the list lives.
    // Indexes start at 1, so 0 or -1 finds nothing in a parsed list.
    for (; list; list = list->Next.get())
        if (list->Index == index)
            return list;
    return nullptr;
}

// ---------------------------------------------------------------- window bounds

QRect PlaceOnScreens(const QRect& bounds, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return bounds;
    // A window smaller than 48 x 24 only has to show what it has: at 30 pixels wide, 30 are
    // enough. The lower bound of 1 keeps an empty rectangle from passing without any visible
    // pixel.
    const int needW = std::min(48, std::max(1, bounds.width()));
    const int needH = std::min(24, std::max(1, bounds.height()));
    for (const QRect& s : screens) {
        // The top strip of the window (where its title bar is) must show.
        const QRect top(bounds.left(), bounds.top(), std::max(1, bounds.width()), needH);
        const QRect seen = top.intersected(s);
        // One screen alone must show enough; parts seen on two screens are not added up.
        if (seen.width() >= needW && seen.height() >= needH)
            return bounds;
    }
    QRect moved = bounds;
    // Only the position changes. The size is kept even if it is larger than the screen, which is
    // why FitToScreens has to deal with the size.
    moved.moveTopLeft(screens.first().topLeft());
    return moved;
}

QRect FitToScreens(int left, int top, int width, int height, const QList<QRect>& screens, const QSize& minimum)
{
    // In 64 bits: a stored size near the int range would overflow QRect.
    const long long x0 = left, y0 = top;
    long long w = std::max(0, width), h = std::max(0, height);
    auto overlap = [&](const QRect& s) {
        // Edges are left plus width, one past the last pixel. A window from 1900 with width 200 on
        // a screen from 0 to 1920 gives 1920 - 1900 = 20.
        const long long ox = std::min(x0 + w, s.left() + static_cast<long long>(s.width())) - std::max<long long>(x0, s.left());
        const long long oy = std::min(y0 + h, s.top() + static_cast<long long>(s.height())) - std::max<long long>(y0, s.top());
        return ox > 0 && oy > 0 ? ox * oy : 0;
    };
    if (!screens.isEmpty()) {
        // The screen of the top-left corner, else the one overlapped most,
        // else the first.
        const QRect* screen = nullptr;
        // right() and bottom() name the last pixel inside the screen, hence <=. The test for
        // !screen keeps the first match where screens overlap.
        for (const QRect& s : screens)
            if (!screen && x0 >= s.left() && x0 <= s.right() && y0 >= s.top() && y0 <= s.bottom())
                screen = &s;
        long long best = 0;
        for (const QRect& s : screens)
            if (!screen && overlap(s) > best)
                best = overlap(s);
        // This pass turns the largest overlap back into its screen; on a tie the earlier screen in
        // the list wins.
        for (const QRect& s : screens)
            if (!screen && best > 0 && overlap(s) == best)
                screen = &s;
        if (!screen)
            screen = &screens.first();
        w = std::min<long long>(w, screen->width());
        h = std::min<long long>(h, screen->height());
    }
    // Applied after the shrinking so that the minimum wins: on a screen 300 wide with a minimum of
    // 320, the width goes to 300 and then to 320.
    w = std::max<long long>(w, minimum.width());
    h = std::max<long long>(h, minimum.height());
    // What no screen holds is still kept far inside the int range, where a
    // rectangle's right and bottom edges cannot overflow.
    constexpr long long limit = 1 << 24;
    w = std::min(w, limit);
    h = std::min(h, limit);
    // The position is only kept within the limit, not moved onto a screen; that is the work of
    // PlaceOnScreens.
    const long long x = std::clamp(x0, -limit, limit), y = std::clamp(y0, -limit, limit);
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

}  // namespace app::datafiles
