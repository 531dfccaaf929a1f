/*
 * Fills the quiz collection with its built-in content when the object is constructed: eleven
 * quizzes on the Sun, the Moon, seven planets, Pluto and the aurora, with ten questions each.
 * AddQuiz opens a quiz by its title and the Q calls after it supply the questions. A Q call names
 * no quiz, so only its place in the sequence ties it to one. The answer key is a position among
 * the four alternatives, so the order of the texts and the key have to change together.
 */
#include "quiz/HardCodedQuizManager.h"

namespace quiz {

THardCodedQuizManager::THardCodedQuizManager()
{
    // Shorthand for one question with exactly four alternatives. The key counts from 1: in the
    // first question below, 2 stands for alt2, "150 million km". It is handed on unchanged, so 0
    // or 5 would match none of the alternatives. All five texts have the same type, so a call with
    // its texts in the wrong order still compiles.
    const auto Q = [this](const char* question, const char* alt1, const char* alt2, const char* alt3,
                          const char* alt4, int correct) {
        // The degree sign takes two bytes in UTF-8, and a Latin-1 conversion would show two
        // characters in its place. The literals therefore have to reach this point as UTF-8.
        AddQuestion(QString::fromUtf8(question), QString::fromUtf8(alt1), QString::fromUtf8(alt2),
                    QString::fromUtf8(alt3), QString::fromUtf8(alt4), correct);
    };
    // Sizes compare diameters; the temperatures of the giant planets are
    // those at the level where the pressure is one bar.

    AddQuiz(QStringLiteral("Sun"));
    Q("What is the distance from Earth?", "100 milliom km", "150 million km", "200 million km", "250 million km", 2);
    Q("What type of star is the Sun?", "Red giant", "White dwarf", "Yellow dwarf", "Neutron star", 3);
    // Light covers about 300 thousand km a second, so 150 million km take some 500 seconds, a
    // little over 8 minutes.
    Q("How long does sunlight take to reach Earth?", "About 8 minutes", "About 8 seconds", "About 8 hours",
      "About 8 days", 1);
    Q("What is the main gas of the Sun?", "Hydrogen", "Helium", "Oxygen", "Carbon", 1);
    // The Sun is about 1.39 million km across and Earth about 12.7 thousand km, which gives 109.
    Q("How many Earths would fit side by side across it?", "About 12", "About 109", "About 500", "About 5000", 2);
    // The surface is at about 5770 K, and taking off 273 gives 5500 °C. Two wrong alternatives are
    // the same figure ten times smaller and ten times larger, so a slipped zero would spoil the
    // question.
    Q("What is the temperature of its visible surface?", "About 550 °C", "About 1500 °C", "About 55000 °C",
      "About 5500 °C", 4);
    Q("What powers the Sun?", "Chemical burning", "Nuclear fusion", "Nuclear fission", "Radioactive decay", 2);
    Q("How old is the Sun?", "About 4.6 billion years", "About 460 million years", "About 13.8 billion years",
      "About 46 billion years", 1);
    Q("How long is the sunspot cycle?", "About 1 year", "About 4 years", "About 11 years", "About 50 years", 3);
    Q("What glows around the Sun in a total solar eclipse?", "The core", "The radiative zone",
      "The convection zone", "The corona", 4);

    AddQuiz(QStringLiteral("Moon"));
    Q("What is the distance from Earth?", "About 384 thousand km", "About 38 thousand km", "About 3.8 million km",
      "About 38 million km", 1);
    // Full moon to full moon is the synodic month of 29.5 days. The 14.8 days offered beside it is
    // about half of that, the time from new moon to full moon.
    Q("How long is it from one full moon to the next?", "About 14.8 days", "About 24 hours", "About 29.5 days",
      "About 365 days", 3);
    // Twelve counts the people who walked on the surface; those who only flew round the Moon are
    // not included.
    Q("How many people have been there?", "1", "11", "12", "14", 3);
    Q("Who was the first person to walk on the Moon?", "Buzz Aldrin", "Neil Armstrong", "Yuri Gagarin",
      "Michael Collins", 2);
    Q("In which year did people first land there?", "1957", "1961", "1965", "1969", 4);
    // Tidal locking means one turn per orbit, so the Moon does rotate, and the second alternative
    // is wrong for that reason.
    Q("Why do we always see the same side?", "It is tidally locked", "It does not rotate",
      "Earth's shadow hides it", "The far side is always dark", 1);
    // Earth's shadow on the Moon makes a lunar eclipse, not the phases, which is why the first
    // alternative does not count as right.
    Q("What causes the phases of the Moon?", "Earth's shadow on the Moon", "Changing view of its lit half",
      "Clouds on the Moon", "The Moon changing size", 2);
    // Gravity at the surface is about 1.62 m/s² against 9.81 on Earth, a ratio of 0.165 or roughly
    // one sixth.
    Q("How strong is gravity there compared to Earth?", "About one sixth", "About half", "About the same",
      "About twice as strong", 1);
    Q("What are the large dark plains on the Moon called?", "Craters", "Highlands", "Maria", "Rilles", 3);
    Q("What is the diameter of the Moon?", "About 1000 km", "About 6400 km", "About 12700 km", "About 3500 km", 4);

    AddQuiz(QStringLiteral("Mercury"));
    Q("What is the position in the Solar system?", "1st planet from the Sun", "2nd planet from the Sun",
      "3rd planet from the Sun", "4th planet from the Sun", 1);
    // This is the solar day, from one sunrise to the next. A turn against the stars takes only
    // about 59 Earth days, so the key depends on which kind of day is meant.
    Q("How long is one day?", "About 10 hours", "24 hours", "About 176 Earth days", "About 365 Earth days", 3);
    // The four lengths are the years of Mercury, Venus, Earth and Mars, in that order. The Venus
    // and Mars quizzes offer the same four, but Venus lists its own first, so a line copied
    // between them needs its key checked.
    Q("How long does a year take?", "88 Earth days", "225 Earth days", "365 Earth days", "687 Earth days", 1);
    // The mean lies between a very hot day side and a very cold night side. The other three values
    // belong to Mars, Venus and Earth.
    Q("What is the mean surface temperature?", "About -65 °C", "About 167 °C", "About 464 °C", "About 15 °C", 2);
    Q("What is the approximate size compared to Earth?", "About 0.38 x Earth's diameter",
      "About 0.95 x Earth's diameter", "About 2 x Earth's diameter", "About 11 x Earth's diameter", 1);
    Q("Planet classification?", "Gas giant", "Terrestrial planet", "Ice giant", "Dwarf planet", 2);
    Q("How many moons does it have?", "One", "Two", "None", "Four", 3);
    Q("Which spacecraft orbited it from 2011 to 2015?", "MESSENGER", "Cassini", "Juno", "New Horizons", 1);
    Q("What kind of atmosphere does it have?", "Almost none", "Thick carbon dioxide", "Mostly nitrogen",
      "Hydrogen and helium", 1);
    Q("Who is the planet named after?", "Roman god of war", "Roman messenger god", "Roman king of the gods",
      "Roman god of the sea", 2);

    AddQuiz(QStringLiteral("Venus"));
    Q("What is the position in the Solar system?", "1st planet from the Sun", "2nd planet from the Sun",
      "3rd planet from the Sun", "4th planet from the Sun", 2);
    // Here the key is one turn against the stars, 243 Earth days. From sunrise to sunrise Venus
    // takes about 117, which is not among the alternatives.
    Q("How long is one day?", "24 hours", "About 59 Earth days", "About 243 Earth days", "About 10 hours", 3);
    Q("How long does a year take?", "225 Earth days", "88 Earth days", "365 Earth days", "687 Earth days", 1);
    Q("What is the mean surface temperature?", "About 15 °C", "About -65 °C", "About 464 °C", "About 167 °C", 3);
    Q("What is the approximate size compared to Earth?", "About 0.38 x Earth's diameter",
      "About 0.95 x Earth's diameter", "About 2 x Earth's diameter", "About 4 x Earth's diameter", 2);
    Q("Planet classification?", "Terrestrial planet", "Gas giant", "Ice giant", "Dwarf planet", 1);
    Q("What are its clouds made of?", "Water ice", "Sulfuric acid droplets", "Methane ice", "Ammonia crystals", 2);
    Q("Which way does it spin compared to most planets?", "The same way", "The opposite way", "It does not spin",
      "Rolling on its side", 2);
    Q("What is its atmosphere mostly made of?", "Nitrogen", "Oxygen", "Carbon dioxide", "Hydrogen", 3);
    // The Evening Star is the same planet seen after sunset, so the words "before sunrise" alone
    // decide between the first two alternatives.
    Q("What is it called when seen in the sky before sunrise?", "The Evening Star", "The Morning Star",
      "The North Star", "The Dog Star", 2);

    AddQuiz(QStringLiteral("Mars"));
    Q("What is the position in the Solar system?", "3rd planet from the Sun", "4th planet from the Sun",
      "5th planet from the Sun", "6th planet from the Sun", 2);
    Q("How long is one day?", "About 10 hours", "About 24.6 hours", "About 59 Earth days", "About 6 Earth days", 2);
    Q("How long does a year take?", "88 Earth days", "225 Earth days", "365 Earth days", "687 Earth days", 4);
    Q("What is the mean surface temperature?", "About 15 °C", "About -65 °C", "About -200 °C", "About 167 °C", 2);
    // Mars is about 6.8 thousand km across, and 6.8 / 12.7 gives 0.53. The 0.38 and 0.95 beside it
    // are the ratios of Mercury and Venus.
    Q("What is the approximate size compared to Earth?", "About 0.38 x Earth's diameter",
      "About 0.95 x Earth's diameter", "About 0.53 x Earth's diameter", "About 2 x Earth's diameter", 3);
    Q("Planet classification?", "Gas giant", "Ice giant", "Dwarf planet", "Terrestrial planet", 4);
    Q("What are the names of its two moons?", "Io and Europa", "Titan and Rhea", "Triton and Nereid",
      "Phobos and Deimos", 4);
    Q("What makes it look red?", "Hot lava", "Iron oxide in its dust", "Red clouds", "Red plants", 2);
    Q("What is the name of its tallest volcano?", "Mauna Kea", "Olympus Mons", "Valles Marineris",
      "Maxwell Montes", 2);
    Q("What is its atmosphere mostly made of?", "Carbon dioxide", "Nitrogen", "Oxygen", "Helium", 1);

    AddQuiz(QStringLiteral("Jupiter"));
    Q("What is the position in the Solar system?", "3rd planet from the Sun", "4th planet from the Sun",
      "5th planet the Sun", "6th planet from the Sun", 3);
    Q("How long is one day?", "About 24 hours", "About 59 Earth days", "About 10 hours", "About 17 hours", 3);
    Q("How long does a year take?", "About 12 Earth years", "About 29 Earth years", "About 84 Earth years",
      "About 2 Earth years", 1);
    // At one bar Jupiter has about 165 K, which is -108 °C and is rounded to -110.
    Q("What is the mean surface temperature?", "About -110 °C", "About 15 °C", "About 464 °C", "About -20 °C", 1);
    // About 143 thousand km at the equator against 12.8 thousand for Earth gives 11.2.
    Q("What is the approximate size compared to Earth?", "About 0.5 x Earth's diameter",
      "About 2 x Earth's diameter", "About 4 x Earth's diameter", "About 11 x Earth's diameter", 4);
    Q("Planet classification?", "Gas giant", "Terrestrial planet", "Ice giant", "Dwarf planet", 1);
    Q("What is the Great Red Spot?", "A giant storm", "A volcano", "A crater", "The shadow of a moon", 1);
    Q("Which is the largest of its moons?", "Io", "Europa", "Callisto", "Ganymede", 4);
    Q("Who discovered its four large moons in 1610?", "Isaac Newton", "Johannes Kepler", "Galileo Galilei",
      "Tycho Brahe", 3);
    Q("What is it mostly made of?", "Rock and iron", "Water ice", "Carbon dioxide", "Hydrogen and helium", 4);

    AddQuiz(QStringLiteral("Saturn"));
    Q("What is the position in the Solar system?", "3rd planet from the Sun", "4th planet from the Sun",
      "5th planet from the Sun", "6th planet from the Sun", 4);
    // Jupiter's "About 10 hours" is not offered here; adding it would leave two nearly equal
    // answers beside 10.5. The 17 hours belong to Uranus.
    Q("How long is one day?", "About 24 hours", "About 17 hours", "About 10.5 hours", "About 4 Earth days", 3);
    Q("How long does a year take?", "About 29 Earth years", "About 12 Earth years", "About 84 Earth years",
      "About 165 Earth years", 1);
    Q("What is the mean surface temperature?", "About -140 °C", "About 15 °C", "About 167 °C", "About -20 °C", 1);
    // The rings do not count: the globe alone is about 120.5 thousand km across at the equator,
    // and 120.5 / 12.8 gives 9.4.
    Q("What is the approximate size compared to Earth?", "About 4 x Earth's diameter",
      "About 9.4 x Earth's diameter", "About 20 x Earth's diameter", "About 0.5 x Earth's diameter", 2);
    Q("Planet classification?", "Terrestrial planet", "Gas giant", "Ice giant", "Dwarf planet", 2);
    Q("What are its rings mostly made of?", "Glowing gas", "Water ice", "Molten rock", "Iron dust", 2);
    Q("Which is the largest of its moons?", "Rhea", "Enceladus", "Titan", "Iapetus", 3);
    Q("Which spacecraft orbited it from 2004 to 2017?", "Juno", "Galileo", "MESSENGER", "Cassini", 4);
    // Saturn has about 0.69 g per cubic centimetre, against 1 for water.
    Q("How does its mean density compare to water?", "Twice as dense", "Five times as dense",
      "Less dense than water", "Exactly the same", 3);

    AddQuiz(QStringLiteral("Uranus"));
    Q("What is the position in the Solar system?", "5th planet from the Sun", "6th planet from the Sun",
      "7th planet from the Sun", "8th planet from the Sun", 3);
    Q("How long is one day?", "About 10 hours", "About 17 hours", "About 24 hours", "About 6 Earth days", 2);
    // The lengths are those of Jupiter, Saturn, Neptune and Uranus, so the right one stands last
    // here, while the Jupiter and Saturn quizzes have theirs first.
    Q("How long does a year take?", "About 12 Earth years", "About 29 Earth years", "About 165 Earth years",
      "About 84 Earth years", 4);
    Q("What is the mean surface temperature?", "About -195 °C", "About -20 °C", "About 15 °C", "About 167 °C", 1);
    Q("What is the approximate size compared to Earth?", "About 0.5 x Earth's diameter",
      "About 11 x Earth's diameter", "About 9.4 x Earth's diameter", "About 4 x Earth's diameter", 4);
    Q("Planet classification?", "Terrestrial planet", "Asteroid", "Dwarf planet", "Ice giant", 4);
    // The axis is tilted by about 98 degrees, so it lies almost in the plane of the orbit.
    Q("What is unusual about its axis?", "It is not tilted at all", "It flips every year", "It lies on its side",
      "It points at the Sun", 3);
    Q("Who discovered it in 1781?", "Galileo Galilei", "William Herschel", "Johann Galle", "Clyde Tombaugh", 2);
    Q("Which gas gives it its blue-green colour?", "Oxygen", "Nitrogen", "Methane", "Carbon dioxide", 3);
    // The answer holds only as long as no other spacecraft reaches Uranus, so this question can go
    // out of date.
    Q("Which is the only spacecraft that has visited it?", "Voyager 2", "Voyager 1", "Cassini", "Pioneer 10", 1);

    AddQuiz(QStringLiteral("Neptune"));
    Q("What is the position in the Solar system?", "6th planet from the Sun", "7th planet from the Sun",
      "8th planet from the Sun", "9th planet from the Sun", 3);
    Q("How long is one day?", "About 10 hours", "About 16 hours", "About 24 hours", "About 6 Earth days", 2);
    Q("How long does a year take?", "About 165 Earth years", "About 84 Earth years", "About 29 Earth years",
      "About 248 Earth years", 1);
    Q("What is the mean surface temperature?", "About -200 °C", "About -20 °C", "About 15 °C", "About 464 °C", 1);
    // 49.5 thousand km over 12.8 gives 3.9. Uranus, slightly larger, has "About 4" in its own
    // quiz, so the two values are too close to be offered together.
    Q("What is the approximate size compared to Earth?", "About 3.9 x Earth's diameter",
      "About 11 x Earth's diameter", "About 0.5 x Earth's diameter", "About 0.95 x Earth's diameter", 1);
    Q("Planet classification?", "Terrestrial planet", "Asteroid", "Ice giant", "Dwarf planet", 3);
    // The planet was looked for where calculations from the irregular motion of Uranus had placed
    // it.
    Q("How was it discovered in 1846?", "With the naked eye", "By a space probe", "From its radio signals",
      "By mathematical prediction", 4);
    Q("Which is the largest of its moons?", "Titan", "Triton", "Charon", "Oberon", 2);
    // The alternatives differ by factors of ten, so the number of zeros is what separates right
    // from wrong.
    Q("How fast are its strongest winds?", "About 20 km/h", "About 200 km/h", "About 20000 km/h",
      "About 2000 km/h", 4);
    Q("What was the Great Dark Spot seen in 1989?", "A crater", "A storm", "A lake of methane",
      "The shadow of a moon", 2);

    AddQuiz(QStringLiteral("Pluto"));
    // Pluto is placed by region, not by rank from the Sun as in the planet quizzes, which fits its
    // key as a dwarf planet below.
    Q("What is the position in the Solar system?", "In the asteroid belt", "Between Saturn and Uranus",
      "In the Oort cloud", "In the Kuiper belt", 4);
    Q("How long is one day?", "About 6.4 Earth days", "About 10 hours", "About 24 hours", "About 59 Earth days", 1);
    Q("How long does a year take?", "About 84 Earth years", "About 165 Earth years", "About 248 Earth years",
      "About 1000 Earth years", 3);
    Q("What is the mean surface temperature?", "About -20 °C", "About -225 °C", "About 15 °C", "About 100 °C", 2);
    // Pluto is about 2.4 thousand km across, and 2.4 / 12.7 gives 0.19.
    Q("What is the approximate size compared to Earth?", "About 0.5 x Earth's diameter",
      "About 2 x Earth's diameter", "About 0.95 x Earth's diameter", "About 0.19 x Earth's diameter", 4);
    Q("Planet classification?", "Terrestrial planet", "Gas giant", "Dwarf planet", "Ice giant", 3);
    Q("In which year was it reclassified as a dwarf planet?", "1930", "2006", "1992", "2015", 2);
    Q("What is the name of its largest moon?", "Triton", "Charon", "Titan", "Phobos", 2);
    Q("Which spacecraft flew past it in 2015?", "Voyager 1", "Cassini", "New Horizons", "Juno", 3);
    Q("Who discovered it in 1930?", "William Herschel", "Clyde Tombaugh", "Percival Lowell", "Edwin Hubble", 2);

    AddQuiz(QStringLiteral("Aurora"));
    Q("What causes the aurora?", "Charged particles hitting air", "Sunlight reflected off ice",
      "Moonlight in high clouds", "Distant lightning", 1);
    Q("At about what height does most aurora glow?", "About 10 km", "About 30 km", "About 100 to 300 km",
      "About 5000 km", 3);
    Q("What does the Kp index measure?", "Cloud cover", "Geomagnetic activity", "Sunspot number",
      "Solar wind speed", 2);
    Q("What is the range of the Kp index?", "0 to 9", "1 to 5", "0 to 100", "1 to 12", 1);
    Q("What is the aurora of the southern hemisphere called?", "Aurora borealis", "Aurora australis",
      "Zodiacal light", "Noctilucent clouds", 2);
    Q("What is the ring of aurora around a magnetic pole called?", "The ozone layer", "The Van Allen belt",
      "The polar vortex", "The auroral oval", 4);
    // The day side question that follows offers the same four lines in the same order, and only
    // the key differs: 1 for the green line here, 2 for the red line there. Reordering either list
    // means changing its own key.
    Q("What is the strongest emission line in night side aurora?", "OI 557.7 nm", "OI 630.0 nm", "N2+ 427.8 nm",
      "H 656.3 nm", 1);
    // Day side particles tend to carry less energy and stop higher up. The air there is thin
    // enough for the slow 630.0 nm emission to happen before a collision prevents it.
    Q("What is the strongest emission line in day side aurora?", "OI 557.7 nm", "OI 630.0 nm", "N2+ 427.8 nm",
      "H 656.3 nm", 2);
    // This has to agree with the 557.7 nm answer above: OI denotes neutral oxygen, and that line
    // is the green one.
    Q("Which gas gives the green light of the aurora?", "Nitrogen", "Hydrogen", "Oxygen", "Helium", 3);
    Q("What shields the Earth from most of the solar wind?", "The ozone layer", "The magnetosphere", "The Moon",
      "The clouds", 2);
}

}  // namespace quiz
