// Speech and sound: the phrase tables, the four ways the window speaks, the
// speech switch of both menus and the sound effects.
#include "app/TForm1.h"

#include "app/Icons.h"

#include <QRandomGenerator>

#include <stdexcept>
#include <string>

namespace app {

// Fills the phrase lists by plain assignment, so a second call puts the same lists back instead of
// adding to them. Each list holds ten phrases, but nothing depends on that number: RandomFact
// reads the size of the list it is given. A phrase is picked alone, so each has to make sense
// without its neighbours.
void TForm1::InitMessageFacts()
{
    // Years are written as two numbers ("16 10") so that they are spoken as years.
    HomeFacts = {QStringLiteral("Home"),
                 QStringLiteral("My location"),
                 QStringLiteral("Back on Earth"),
                 QStringLiteral("Home, under the auroral oval"),
                 QStringLiteral("Home, where the lights dance"),
                 QStringLiteral("Home, the third planet from the Sun"),
                 QStringLiteral("Home, safe and sound"),
                 QStringLiteral("Home, check the sky tonight"),
                 QStringLiteral("Home, look north for the aurora"),
                 QStringLiteral("Home, The Blue Marble")};
    // These phrases carry no common opening word, unlike the lists for the Sun, Moon and planets
    // below, where each phrase begins with the name of its body so that a listener knows what is
    // meant.
    GoodbyeFacts = {QStringLiteral("Bye"),
                    QStringLiteral("Welcome back"),
                    QStringLiteral("Clear skies"),
                    QStringLiteral("See you under the aurora"),
                    QStringLiteral("Good night"),
                    QStringLiteral("I will be back"),
                    QStringLiteral("Keep looking up"),
                    QStringLiteral("Until the next storm"),
                    QStringLiteral("Farewell, Skyfarer"),
                    QStringLiteral("Cu")};
    // Quantities such as 5500 stay in one piece here; only calendar years are split in two.
    SunFacts = {QStringLiteral("The Sun, the star at the centre of our solar system"),
                QStringLiteral("The Sun, its light takes about 8 minutes to reach the Earth"),
                QStringLiteral("The Sun, it holds more than 99 percent of the mass of the solar system"),
                QStringLiteral("The Sun, its surface is about 5500 degrees Celsius"),
                QStringLiteral("The Sun, its solar wind lights the aurora"),
                QStringLiteral("The Sun, a type G2 V, yellow dwarf main-sequence star"),
                QStringLiteral("The Sun, about 4.6 billion years old"),
                QStringLiteral("The Sun, its activity rises and falls in a cycle of about 11 years"),
                QStringLiteral("The Sun, more than a million Earths would fit inside it"),
                QStringLiteral("The Sun, sunspots are cooler regions of its surface")};
    // The year 1969 is written "19 69", while the distance is "384 thousand", with the thousands
    // as a word.
    MoonFacts = {QStringLiteral("The Moon, Earths only natural satellite"),
                 QStringLiteral("The Moon, it always shows the same face to the Earth"),
                 QStringLiteral("The Moon, about 384 thousand kilometres away"),
                 QStringLiteral("The Moon, first visited by people in 19 69"),
                 QStringLiteral("The Moon, its pull drives the tides of the oceans"),
                 QStringLiteral("The Moon, from new moon to new moon takes 29.5 days"),
                 QStringLiteral("The Moon, it moves away from the Earth by about 4 centimetres a year"),
                 QStringLiteral("The Moon, its surface is covered with craters"),
                 QStringLiteral("The Moon, about a quarter of the Earths diameter"),
                 QStringLiteral("The Moon, bright moonlight can hide a faint aurora")};
    // The two periods belong together: 88 days for a year and 176 days from sunrise to sunrise,
    // which is two Mercury years. Change one only with the other in mind.
    MercuryFacts = {QStringLiteral("Mercury, the smallest planet of the solar system"),
                    QStringLiteral("Mercury, the planet closest to the Sun"),
                    QStringLiteral("Mercury, a year takes 88 Earth days"),
                    QStringLiteral("Mercury, a planet without moons"),
                    QStringLiteral("Mercury, its days are scorching and its nights freezing"),
                    QStringLiteral("Mercury, named after the messenger of the Roman gods"),
                    QStringLiteral("Mercury, from sunrise to sunrise takes 176 Earth days"),
                    QStringLiteral("Mercury, it has almost no atmosphere"),
                    QStringLiteral("Mercury, its surface is full of craters, like the Moon"),
                    QStringLiteral("Mercury, best seen low in the sky after sunset or before sunrise")};
    VenusFacts = {QStringLiteral("Venus, the hottest planet of the solar system"),
                  QStringLiteral("Venus, the brightest planet in the night sky"),
                  QStringLiteral("Venus, it turns the other way round than most planets"),
                  QStringLiteral("Venus, its day is longer than its year"),
                  QStringLiteral("Venus, covered by thick clouds of sulphuric acid"),
                  QStringLiteral("Venus, named after the Roman goddess of love"),
                  QStringLiteral("Venus, nearly the same size as the Earth"),
                  QStringLiteral("Venus, a planet first observed through a telescope back in 16 10"),
                  QStringLiteral("Venus, the morning star and the evening star"),
                  QStringLiteral("Venus, a planet without moons")};
    // 687 is a count of days, not a year of the calendar, so it is not split.
    MarsFacts = {QStringLiteral("Mars, the fourth planet from the Sun"),
                 QStringLiteral("Mars, the red planet"),
                 QStringLiteral("Mars, it has two small moons, Phobos and Deimos"),
                 QStringLiteral("Mars, home of Olympus Mons, the largest volcano of the solar system"),
                 QStringLiteral("Mars, a year takes 687 Earth days"),
                 QStringLiteral("Mars, a day lasts 24 hours and 37 minutes"),
                 QStringLiteral("Mars, its red colour comes from iron oxide dust"),
                 QStringLiteral("Mars, it has auroras too"),
                 QStringLiteral("Mars, about half the size of the Earth"),
                 QStringLiteral("Mars, named after the Roman god of war")};
    JupiterFacts = {QStringLiteral("Jupiter, the largest planet of the solar system"),
                    QStringLiteral("Jupiter, its Great Red Spot is a storm larger than the Earth"),
                    QStringLiteral("Jupiter, it has the brightest auroras of all planets"),
                    QStringLiteral("Jupiter, a day takes less than 10 hours"),
                    QStringLiteral("Jupiter, a gas giant"),
                    QStringLiteral("Jupiter, its four large moons were found by Galileo in 16 10"),
                    QStringLiteral("Jupiter, a year takes almost 12 Earth years"),
                    QStringLiteral("Jupiter, it has faint rings"),
                    QStringLiteral("Jupiter, named after the king of the Roman gods"),
                    QStringLiteral("Jupiter, more than twice as massive as all other planets together")};
    SaturnFacts = {QStringLiteral("Saturn, the sixth planet from the Sun"),
                   QStringLiteral("Saturn, a Helium Gas Giant"),
                   QStringLiteral("Saturn, famous for its bright rings of ice and rock"),
                   QStringLiteral("Saturn, light enough to float on water"),
                   QStringLiteral("Saturn, its largest moon Titan has a thick atmosphere"),
                   QStringLiteral("Saturn, a year takes about 29 Earth years"),
                   QStringLiteral("Saturn, the most distant planet seen with the naked eye"),
                   QStringLiteral("Saturn, it has auroras around both poles"),
                   QStringLiteral("Saturn, named after the Roman god of farming"),
                   QStringLiteral("Saturn, a six-sided storm circles its north pole")};
    // "13 known rings" and "visited only once" describe the state of knowledge and can go out of
    // date, unlike the phrases about orbit or colour.
    UranusFacts = {QStringLiteral("Uranus, the seventh planet from the Sun"),
                   QStringLiteral("Uranus, it spins on its side"),
                   QStringLiteral("Uranus, discovered by William Herschel in 17 81"),
                   QStringLiteral("Uranus, the coldest planetary atmosphere of the solar system"),
                   QStringLiteral("Uranus, a year takes 84 Earth years"),
                   QStringLiteral("Uranus, its blue-green colour comes from methane"),
                   QStringLiteral("Uranus, it has 13 known rings"),
                   QStringLiteral("Uranus, its moons are named after characters of Shakespeare and Pope"),
                   QStringLiteral("Uranus, an ice giant"),
                   QStringLiteral("Uranus, visited only once, by Voyager 2 in 19 86")};
    // Neptune is called the farthest planet, which agrees with the next list only because Pluto is
    // called a dwarf planet there.
    NeptuneFacts = {QStringLiteral("Neptune, the eighth and farthest planet from the Sun"),
                    QStringLiteral("Neptune, found by calculation before it was seen"),
                    QStringLiteral("Neptune, discovered in 18 46"),
                    QStringLiteral("Neptune, an ice giant"),
                    QStringLiteral("Neptune, it has the fastest winds of the solar system"),
                    QStringLiteral("Neptune, a year takes 165 Earth years"),
                    QStringLiteral("Neptune, its largest moon Triton orbits backwards"),
                    QStringLiteral("Neptune, named after the Roman god of the sea"),
                    QStringLiteral("Neptune, visited only once, by Voyager 2 in 19 89"),
                    QStringLiteral("Neptune, its deep blue colour comes from methane")};
    // The last phrase does not contradict Neptune's list: Pluto's orbit is so elongated that part
    // of it runs inside Neptune's.
    PlutoFacts = {QStringLiteral("Pluto, discovered by Clyde Tombaugh in 19 30"),
                  QStringLiteral("Pluto, a dwarf planet of the Kuiper belt"),
                  QStringLiteral("Pluto, a year takes 248 Earth years"),
                  QStringLiteral("Pluto, smaller than the Earths Moon"),
                  QStringLiteral("Pluto, it has a heart-shaped plain of nitrogen ice"),
                  QStringLiteral("Pluto, visited by the New Horizons probe in 20 15"),
                  QStringLiteral("Pluto, its largest moon Charon is half its size"),
                  QStringLiteral("Pluto, a dwarf planet with 5 moons"),
                  QStringLiteral("Pluto, named after the Roman god of the underworld"),
                  QStringLiteral("Pluto, at times closer to the Sun than Neptune")};
}

// Picks one phrase with equal chance for each. Nothing remembers the previous pick, so the same
// phrase can come twice in a row.
QString TForm1::RandomFact(const QStringList& facts)
{
    // An empty list has no valid index, so the caller gets an empty string and no random number is
    // drawn.
    if (facts.isEmpty())
        return {};
    // The upper bound is exclusive: ten phrases give an index from 0 to 9. The zero is typed as
    // qsizetype to match the type of size(), so that both bounds fit the same overload.
    return facts[QRandomGenerator::global()->bounded(qsizetype(0), facts.size())];
}

// Has to run before SpeakMessage2, SpeakMessage3 or SpeakMessage4 starts a delay, because they use
// SpeechDelays without testing it. The icons connected here must already exist.
void TForm1::CreateSpeechControls()
{
    // The window is handed over as the owner of the delayed calls, whose callbacks use the window
    // through their captured pointer.
    SpeechDelays = new DelayedCalls(this);
    // The quiz invitation that a spoken fact reveals.
    if (Image19->Image().isNull())
        Image19->SetImage(MenuIcon(IconKind::Quiz));
    // Pairs each icon with its own click handler: Image24 and Image26 switch speech off, Image15
    // and Image18 switch it on.
    const std::pair<ImageView*, void (TForm1::*)()> switches[] = {
        {Image24, &TForm1::Image24Click}, {Image26, &TForm1::Image26Click},
        {Image15, &TForm1::Image15Click}, {Image18, &TForm1::Image18Click}};
    // The handler is captured by value, since the loop's variables are gone by the time of a
    // click. Guarded wraps the call made through the member pointer.
    for (const auto& [icon, handler] : switches)
        connect(icon, &ImageView::Clicked, this, [this, handler] { Guarded(this, "Speech switch", [this, handler] { (this->*handler)(); }); });
}

bool TForm1::SpeechOn() const { return speechOn_; }

// The four click handlers change the switch through here, which keeps the flag and the icons of
// both menus in step. With speech on, a click on Image24 sets the flag to false, hides Image24 and
// Image26 and shows Image15 and Image18. Setting the value it already has only repeats the same
// state.
void TForm1::SetSpeechOn(bool on)
{
    speechOn_ = on;
    Image24->setVisible(on);
    Image26->setVisible(on);
    Image15->setVisible(!on);
    Image18->setVisible(!on);
}

void TForm1::Image24Click()
{
    SetSpeechOn(false);
    // The sky chart's zoom and reset clicks clear this flag too. The two handlers that switch
    // speech on leave it as it is.
    GestureBegun = false;
}

void TForm1::Image26Click()
{
    SetSpeechOn(false);
    GestureBegun = false;
}

void TForm1::Image15Click() { SetSpeechOn(true); }
void TForm1::Image18Click() { SetSpeechOn(true); }

// Speaks at once, without a delay or a sound first. The sky chart calls it with only a text when a
// star or body is picked, and so takes the default source.
void TForm1::SpeakMessage(const QString& text, SpeechSource source)
{
    // A message that comes while speech is off, at another start-up stage or without a speech
    // service is dropped, not kept for later.
    if (!SpeechOn() || StartupStage != 2 || !services_.speech)
        return;
    services_.speech->SpeakFrom(source, text);
}

// Announces a fact in two steps: a random sound now, then after three seconds the quiz icon, the
// text on screen and the voice. Unlike SpeakMessage it does not look at StartupStage.
void TForm1::SpeakMessage2(const QString& text)
{
    // The switch is read here, before the wait; the delayed part does not read it again.
    if (!SpeechOn())
        return;
    // The upper bound is exclusive, so this draws 1 to 14 and leaves out entry 0, the start-up
    // sound. SoundFiles therefore needs at least 15 entries: a missing one makes PlaySoundFile
    // throw, and the delayed part below is then not started.
    PlaySoundFile(QRandomGenerator::global()->bounded(1, 15));
    // The text is copied into the callback because the caller's string may be gone after three
    // seconds. The inner lambda can then refer to that copy.
    SpeechDelays->Start(3000, [this, text] {
        Guarded(this, "Speech", [this, &text] {
            Image19->SetOpacity(1);
            Image19->show();
            ShowInfoText(text, 6.0, 0.5);
            // Only the voice depends on the service; the icon and the text above appear without
            // one.
            if (services_.speech)
                services_.speech->SpeakFrom(SpeechSource::Fact, text);
        });
    });
}

// Speaks a quiz question after one second, with no sound and nothing shown on screen. With speech
// off, no delay is started.
void TForm1::SpeakMessage3(const QString& text)
{
    if (!SpeechOn())
        return;
    SpeechDelays->Start(1000, [this, text] {
        Guarded(this, "Speech", [this, &text] {
            if (services_.speech)
                services_.speech->SpeakFrom(SpeechSource::QuizQuestion, text);
        });
    });
}

// Speaks a quiz answer after a quarter of a second. It does not consult the speech switch, so an
// answer is spoken with the switch off as well, where SpeakMessage3 would stay silent.
void TForm1::SpeakMessage4(const QString& text)
{
    SpeechDelays->Start(250, [this, text] {
        Guarded(this, "Speech", [this, &text] {
            if (services_.speech)
                services_.speech->SpeakFrom(SpeechSource::QuizAnswer, text);
        });
    });
}

// Plays the entry with index n of SoundFiles. It does not look at the speech switch; SpeakMessage2
// has tested that before it calls.
void TForm1::PlaySoundFile(int n)
{
    // Tested before the cast to size_t below, where -1 would turn into a huge index. The size is
    // cast to int so that both sides of the comparison are signed.
    if (n < 0 || n >= static_cast<int>(SoundFiles.size()))
        throw std::out_of_range("sound index " + std::to_string(n));
    // The name is stored even when nothing is played, so MediaPlayerFile tells the last sound
    // asked for, not the last one heard.
    MediaPlayerFile = SoundFiles[static_cast<size_t>(n)];
    // An empty entry is a valid index that stays silent, unlike an index out of range, which
    // throws.
    if (services_.sound && !MediaPlayerFile.isEmpty())
        services_.sound->Play(MediaPlayerFile);
}

// Entry 0 is kept for this sound, as the random draw in SpeakMessage2 begins at 1. It plays
// whether speech is on or off.
void TForm1::StartStartupSound() { PlaySoundFile(0); }

}  // namespace app
