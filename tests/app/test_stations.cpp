// The stations file "NX4GLOCA.txt", the station choice, renaming and the
// site marker.
#include "datafiles_test_support.h"

using namespace datafiles_test;
namespace df = app::datafiles;

namespace {

// Initialised before main runs, so the call has been made before the first test of this file
// builds a window.
const bool kOffscreen = UseOffscreenPlatform();

class StationsTest : public DataFolderTest {};

// Gives indexed access to the linked list. The pointers are borrowed: the list must stay alive
// while the vector is used. A null list gives an empty vector.
std::vector<const df::Station_rec*> Nodes(const df::Station_rec* list)
{
    std::vector<const df::Station_rec*> v;
    for (; list; list = list->Next.get())
        v.push_back(list);
    return v;
}

TEST_F(StationsTest, DefaultStationsReadWithTheirIndexes)
{
    const auto list = df::ParseStations(DefaultStations);
    // Vector positions count from 0 while Index counts from 1, so n[0] is the station with Index
    // 1.
    const auto n = Nodes(list.get());
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0]->Name, "My Location");
    EXPECT_DOUBLE_EQ(n[0]->latitude, 78.0);
    EXPECT_DOUBLE_EQ(n[0]->Longitude, 15.0);
    EXPECT_DOUBLE_EQ(n[0]->ViewAltitude, -25.0);
    EXPECT_EQ(n[1]->Name, "Magnetic NP");
    EXPECT_DOUBLE_EQ(n[1]->Longitude, -72.7);
    EXPECT_DOUBLE_EQ(n[2]->latitude, -80.7);
    EXPECT_DOUBLE_EQ(n[2]->Longitude, 107.8);
    EXPECT_DOUBLE_EQ(n[2]->ViewAltitude, -10.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(n[size_t(i)]->Index, i + 1);
    // Written back in the written forms.
    EXPECT_EQ(df::FormatStations(list.get()),
              "My Location\n78.000000 \n15.000000 \n0.0 \n-25.0 \n"
              "Magnetic NP\n80.700000 \n-72.700000 \n0.0 \n-10.0 \n"
              "Magnetic SP\n-80.700000 \n107.800000 \n0.0 \n-10.0 \n");
}

TEST_F(StationsTest, EmptyAndCutShortFiles)
{
    // An empty list is a null head pointer, not a node without a name.
    EXPECT_EQ(df::ParseStations(""), nullptr);
    // A record cut short still makes a station; missing numbers read as 0,
    // a line without a number too.
    const auto list = df::ParseStations("Home\n69.6492\nsomewhere\n");
    const auto n = Nodes(list.get());
    // Of the five lines of a record three are here: the name, the latitude and "somewhere", which
    // stands where the longitude belongs and reads as 0. The altitudes have no line at all.
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0]->Name, "Home");
    EXPECT_DOUBLE_EQ(n[0]->latitude, 69.6492);
    EXPECT_DOUBLE_EQ(n[0]->Longitude, 0);
    EXPECT_DOUBLE_EQ(n[0]->ViewAltitude, 0);
    // CR LF files read alike.
    EXPECT_EQ(Nodes(df::ParseStations("A\r\n1\r\n2\r\n3\r\n4\r\nB\r\n5\r\n6\r\n7\r\n8\r\n").get()).size(), 2u);
}

TEST_F(StationsTest, EmptyStationFileGivesAnEmptyList)
{
    { auto w = MakeWindow(); }
    // The first window is already destroyed here, so nothing it writes can replace this text; the
    // next window is the one that reads it.
    PutFile("NX4GLOCA.txt", "");
    auto w = MakeWindow();
    EXPECT_EQ(w->ComboBoxSite->count(), 0);
    EXPECT_EQ(w->StationList, nullptr);
    // Both handlers must cope with a null list and a combo box without a current row.
    w->ComboSiteBoxChange();  // does nothing
    w->Ball2DblClick();
    w->close();
    // Closing with no stations writes no text at all; the default stations are not put back.
    EXPECT_EQ(File("NX4GLOCA.txt"), "");
}

TEST_F(StationsTest, ComboMirrorsTheListAndTheChoiceSetsHome)
{
    { auto w = MakeWindow(); }
    // The added record becomes the fourth station: row 3 in the combo box, Index 4 in the list.
    PutFile("NX4GLOCA.txt", DefaultStations + "Tromso\n69.6492\n18.9553\n100.0\n-7.5\n");
    auto w = MakeWindow();
    ASSERT_EQ(w->ComboBoxSite->count(), 4);
    EXPECT_EQ(w->ComboBoxSite->itemText(3), "Tromso");
    w->ComboBoxSite->setCurrentIndex(3);  // the user's choice
    EXPECT_EQ(w->HomeName, "Tromso");
    EXPECT_DOUBLE_EQ(w->HomeLatitude, 69.6492);
    EXPECT_DOUBLE_EQ(w->HomeLongitude, 18.9553);
    EXPECT_DOUBLE_EQ(w->HomeAltitude, 100.0);
    EXPECT_DOUBLE_EQ(w->HomeViewAltitude, -7.5);
    // The camera's distance starts from the station's view altitude, so both hold -7.5 after the
    // choice.
    EXPECT_DOUBLE_EQ(w->HomeCameraZ, -7.5);
}

TEST_F(StationsTest, ClosingWritesStationsAndSettings)
{
    auto w = MakeWindow();
    double cameraZ = -5.0;
    // The lambda reads the local variable at call time, so assigning cameraZ later moves the
    // camera for the window.
    w->CameraZPosition = [&cameraZ] { return cameraZ; };
    w->ComboBoxSite->setCurrentIndex(2);
    w->close();
    // The first settings line holds the chosen combo row, counted from 0.
    EXPECT_EQ(df::SplitLines(File("NX4GINIE.txt"))[0], "2");
    // The selected station takes the camera's distance; exactly -5 is stored as -25.
    EXPECT_EQ(df::SplitLines(File("NX4GLOCA.txt"))[14], "-25.0 ");
    // The replaced value also goes back into the window's own field, so the file and the window
    // agree.
    EXPECT_DOUBLE_EQ(w->HomeCameraZ, -25.0);

    // This window reads the stations the first one wrote, so its list already has -25.0 for the
    // third station.
    auto w2 = MakeWindow();
    cameraZ = -12.345;
    w2->CameraZPosition = [&cameraZ] { return cameraZ; };
    w2->ComboBoxSite->setCurrentIndex(1);
    // Saving by the button takes the same path to the files as closing, but leaves the window open
    // and confirms in Text1.
    w2->SaveButtonClick();
    EXPECT_EQ(w2->Text1->Text(), "Settings saved");
    const auto lines = df::SplitLines(File("NX4GLOCA.txt"));
    EXPECT_EQ(lines[9], "-12.3 ");
    EXPECT_EQ(lines[14], "-25.0 ");
    EXPECT_EQ(lines[4], "-25.0 ");
}

TEST_F(StationsTest, BuiltInStationsAreReadOnly)
{
    auto w = MakeWindow();
    for (int i = 0; i < 3; ++i) {
        // Cleared in each pass, so that the message must come from this double click and not from
        // the row before.
        w->Text1->SetText("");
        w->ComboBoxSite->setCurrentIndex(i);
        w->ComboBoxSiteDblClick();
        EXPECT_EQ(w->Text1->Text(), "Read Only!") << i;
        // The rename field may not exist until a rename has started, so a null pointer counts as
        // not shown.
        EXPECT_TRUE(w->Edit10 == nullptr || w->Edit10->isHidden());
    }
}

TEST_F(StationsTest, RenameOfAFourthStationStartsInPlace)
{
    { auto w = MakeWindow(); }
    PutFile("NX4GLOCA.txt", DefaultStations + "Tromso\n69.6492\n18.9553\n0.0\n-7.5\n");
    auto w = MakeWindow();
    w->ComboBoxSite->setCurrentIndex(3);
    // Emptied first, so that a "Read Only!" set by the double click would be seen.
    w->Text1->SetText("");
    w->ComboBoxSiteDblClick();
    EXPECT_EQ(w->Text1->Text(), "");
    ASSERT_NE(w->Edit10, nullptr);
    EXPECT_FALSE(w->Edit10->isHidden());
    EXPECT_TRUE(w->ComboBoxSite->isHidden());
    EXPECT_EQ(w->Edit10->text(), "Tromso");
    // While the rename field shows, the station choice is inactive.
    w->ComboBoxSite->setCurrentIndex(1);
    // The combo box did move to row 1, but its change handler left the home station alone.
    EXPECT_EQ(w->HomeName, "Tromso");
    // The name update changes the item only, not the station.
    w->ComboBoxSite->setCurrentIndex(3);
    w->Edit10->setText("  Skibotn ");
    // The blanks around the typed name are trimmed, and the row stays selected although its text
    // is replaced.
    w->UpdateSiteNames();
    EXPECT_EQ(w->ComboBoxSite->itemText(3), "Skibotn");
    EXPECT_EQ(w->ComboBoxSite->currentIndex(), 3);
    // FindStation takes the Index, counted from 1, so row 3 of the combo box is station 4.
    EXPECT_EQ(df::FindStation(w->StationList.get(), 4)->Name, "Tromso");
}

TEST_F(StationsTest, PinningTheSiteAsMyLocationReachesTheFile)
{
    auto w = MakeWindow();
    w->ComboBoxSite->setCurrentIndex(2);
    // These coordinates belong to none of the default stations, so finding them in the home fields
    // or in the file proves that the pin was stored.
    w->SiteLatitude = 69.6492;
    w->SiteLongitude = 18.9553;
    w->Ball2DblClick();
    // Pinning overwrites the first station and selects it, whichever row was chosen before.
    EXPECT_EQ(w->ComboBoxSite->currentIndex(), 0);
    EXPECT_EQ(w->HomeName, "My Location");
    EXPECT_DOUBLE_EQ(w->HomeLatitude, 69.6492);
    EXPECT_DOUBLE_EQ(w->HomeLongitude, 18.9553);
    w->close();
    const auto lines = df::SplitLines(File("NX4GLOCA.txt"));
    EXPECT_EQ(lines[0], "My Location");
    // Coordinates are written with six decimals and a trailing blank, which SplitLines keeps.
    EXPECT_EQ(lines[1], "69.649200 ");
    EXPECT_EQ(lines[2], "18.955300 ");
    // A fresh window starts on the stored row 0 and reads the pinned latitude back, which closes
    // the round trip.
    auto w2 = MakeWindow();
    EXPECT_DOUBLE_EQ(w2->HomeLatitude, 69.6492);
}

TEST_F(StationsTest, SiteMarkerClickPinsOnlyWhenTheCameraIsNear)
{
    auto w = MakeWindow();
    double cameraZ = -7.0;  // at -2 * ZoomStep - 5: too far
    w->CameraZPosition = [&cameraZ] { return cameraZ; };
    double px = 0, py = 0, pz = 0;
    // Counts the calls, so that a marker not placed can be told from one placed at the origin.
    int placed = 0;
    w->PlacePinMarker = [&](double x, double y, double z) {
        px = x;
        py = y;
        pz = z;
        ++placed;
    };
    w->SiteLatitude = 69.6492;
    w->SiteLongitude = 18.9553;
    const QString url = w->InfoURL;
    w->Ball2Click();
    // The limit itself, -7.0, is still too far; the camera must be strictly nearer, as -6.9 is. A
    // click from too far leaves the link alone too.
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(w->InfoURL, url);
    cameraZ = -6.9;
    w->Ball2Click();
    EXPECT_EQ(placed, 1);
    EXPECT_DOUBLE_EQ(w->PinLatitude, 69.6492);
    EXPECT_DOUBLE_EQ(w->PinLongitude, 18.9553);
    // The marker lies on a sphere of MarkerRadius about the origin, whatever the latitude and
    // longitude.
    EXPECT_NEAR(std::sqrt(px * px + py * py + pz * pz), w->MarkerRadius, 1e-12);
    EXPECT_LT(py, 0);  // northern: up is -Y
    EXPECT_DOUBLE_EQ(w->Image2->Opacity(), 1.0);
    // The coordinates are rounded to four significant digits and then printed with five decimals:
    // 69.6492 becomes 69.65 and 69.65000, 18.9553 becomes 18.96000.
    EXPECT_TRUE(w->InfoURL.endsWith("/ui/reverse.html?format=html&lat=69.65000&lon=18.96000&zoom=10"))
        << w->InfoURL.toStdString();
}

TEST_F(StationsTest, EpochChangeMovesThePoleStations)
{
    auto w = MakeWindow();
    w->MagEpochIndex = 3;
    w->MagEpochChange();  // before the start-up step: nothing
    EXPECT_DOUBLE_EQ(df::FindStation(w->StationList.get(), 2)->latitude, 80.7);
    w->StartupStage = 1;
    // The north pole station is made the home station, to see that the home fields follow when its
    // record moves.
    w->ComboBoxSite->setCurrentIndex(1);
    w->MagEpochChange();
    EXPECT_DOUBLE_EQ(df::FindStation(w->StationList.get(), 2)->latitude, 80.2925);
    EXPECT_DOUBLE_EQ(df::FindStation(w->StationList.get(), 3)->Longitude, 126.4015);
    EXPECT_DOUBLE_EQ(w->HomeLatitude, 80.2925);
    // A full count makes the next timer tick run its 15-tick block, so the change does not wait
    // for the count to fill.
    EXPECT_EQ(w->TickCount15, 15);
}

TEST_F(StationsTest, NumberEntryKeepsOnlyNumberKeys)
{
    // Backspace counts as a number key, or a typing mistake could not be deleted. The comma and
    // the E of an exponent are refused.
    for (QChar c : QStringLiteral("0123456789+-.\b")) {
        // The filter changes its argument in place, clearing a refused key to the null character,
        // so it gets a copy and c stays for the comparison.
        QChar k = c;
        app::TForm1::NumberEntryKeyFilter(k);
        EXPECT_EQ(k, c);
    }
    for (QChar c : QStringLiteral("a,E ")) {
        QChar k = c;
        app::TForm1::NumberEntryKeyFilter(k);
        EXPECT_TRUE(k.isNull());
    }
}

TEST_F(StationsTest, FreeStationListEmptiesTheList)
{
    auto w = MakeWindow();
    ASSERT_NE(w->StationList, nullptr);
    w->FreeStationList();
    EXPECT_EQ(w->StationList, nullptr);
    // With the list gone the combo box still has its rows, so the handler must tolerate a row
    // without a station.
    w->ComboSiteBoxChange();
    // A long list is freed without deep recursion.
    QByteArray many;
    for (int i = 0; i < 200000; ++i)
        many += "S\n1\n2\n3\n4\n";
    // The nodes own each other through Next. Destroying such a chain by default nests one
    // destructor call per node, and 200000 of them could exhaust the stack.
    w->StationList = df::ParseStations(many);
    EXPECT_EQ(df::StationCount(w->StationList.get()), 200000);
    w->FreeStationList();
    EXPECT_EQ(w->StationList, nullptr);
    // And so is one left to the destroyed window.
    w->StationList = df::ParseStations(many);
    // Here the window's destructor has to release the list, without a call of FreeStationList from
    // the test.
    w.reset();
}

}  // namespace

namespace {

// A station that is no place on the Earth is left out of the list: a
// latitude beyond the poles, or a longitude that is no number. A longitude
// beyond -180..180 is the same meridian, brought into that range.
TEST(StationPlaces, StationsOffTheEarthAreSkippedAndLongitudesWrapped)
{
    // Worked examples: 400 - 360 = 40, -190 + 360 = 170, -725.5 + 720 = -5.5. Both 180 and -180
    // are in range and stay as they are, while 540 comes out as -180. The poles themselves are
    // valid latitudes; -90.000001 is not.
    const struct {
        const char* lat;
        const char* lon;
        bool kept;
        double longitude;  // as read, when kept
    } cases[] = {
        {"91.5", "400", false, 0},    {"1e308", "1e308", false, 0}, {"-90.000001", "10", false, 0},
        {"-91", "0", false, 0},       {"90", "10", true, 10},       {"-90", "-10", true, -10},
        {"60", "400", true, 40},      {"60", "-190", true, 170},    {"60", "180", true, 180},
        {"60", "-180", true, -180},   {"60", "540", true, -180},    {"60", "-725.5", true, -5.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lat) + " " + c.lon);
        // The odd station between two good ones.
        const QByteArray text = QByteArray("First\n10\n20\n0.0\n-10.0\nOdd\n") + c.lat + "\n" + c.lon +
                                "\n5.0\n-8.0\nLast\n-30\n-40\n0.0\n-12.0\n";
        const auto list = df::ParseStations(text);
        const auto n = Nodes(list.get());
        // Must stop the case on a wrong count, because n[1] is read below as the odd station.
        ASSERT_EQ(n.size(), c.kept ? 3u : 2u);
        EXPECT_EQ(n.front()->Name, "First");
        EXPECT_EQ(n.back()->Name, "Last");
        EXPECT_DOUBLE_EQ(n.back()->latitude, -30);
        EXPECT_DOUBLE_EQ(n.back()->Longitude, -40);
        // The indexes stay the places in the list, as the combo box has them.
        for (size_t i = 0; i < n.size(); ++i)
            EXPECT_EQ(n[i]->Index, int(i) + 1);
        // When the odd station is left out, n[1] is "Last", which has moved up to Index 2.
        if (c.kept) {
            EXPECT_EQ(n[1]->Name, "Odd");
            EXPECT_NEAR(n[1]->Longitude, c.longitude, 1e-9);
        }
    }
}

TEST_F(StationsTest, StationOffTheEarthIsNotOfferedAndTheFileKeepsTheOthers)
{
    { auto w = MakeWindow(); }
    PutFile("NX4GLOCA.txt", DefaultStations + "Nowhere\n91.5\n400\n0.0\n-7.0\nTromso\n69.6492\n378.25\n0.0\n-7.5\n");
    // Replaces the first two characters of the settings, the row and its line end, so that the
    // window starts on row 3.
    PutFile("NX4GINIE.txt", "3\n" + DefaultSettings.mid(2));
    auto w = MakeWindow();
    ASSERT_EQ(w->ComboBoxSite->count(), 4);
    EXPECT_EQ(w->ComboBoxSite->itemText(3), "Tromso");
    // Tromso is the fifth record of the file but the fourth station kept, so the stored row 3
    // means Tromso. Its longitude wraps as 378.25 - 360 = 18.25.
    EXPECT_EQ(w->HomeName, "Tromso");
    EXPECT_NEAR(w->HomeLongitude, 18.25, 1e-9);
    w->close();
    // Written back without the station off the Earth, the longitude wrapped.
    const QByteArray written = File("NX4GLOCA.txt");
    // Twelve characters are "My Location" and its line end, so the number lines, which are
    // formatted anew, stay out of the comparison.
    EXPECT_TRUE(written.startsWith(DefaultStations.left(12))) << written.toStdString();
    // The match ends before the view altitude, since closing can put the camera's distance there
    // for the selected station.
    EXPECT_TRUE(written.contains("Tromso\n69.649200 \n18.250000 \n0.0 \n")) << written.toStdString();
    EXPECT_FALSE(written.contains("Nowhere"));
}

}  // namespace
