// The star catalogue in the window: when it is built, the status text of its
// counts, freeing at close, and the highlighted figure.
#include <gtest/gtest.h>

#include <QTest>

#include "AppTestSupport.h"
#include "astro/Stars.h"

using apptest::ShowAndSettle;
using apptest::WindowFixture;

namespace {

// The lists are shared by every window of the process: start each test without them.
struct CatalogueWindow : ::testing::Test {
    void SetUp() override
    {
        astro::FreeStarList();
        astro::FreeAsterismList();
    }
    void TearDown() override
    {
        astro::FreeStarList();
        astro::FreeAsterismList();
    }
    WindowFixture fx;
};

int IndexOf(const char* name)
{
    int i = 0;
    for (const astro::AST_REC* a = astro::AsterismList; a; a = a->Next, ++i)
        if (a->Name == name)
            return i;
    return -1;
}

}  // namespace

TEST_F(CatalogueWindow, LoadStarCatalogBuildsBothListsAndShowsTheCounts)
{
    auto w = fx.MakeWindow();
    EXPECT_FALSE(w->StarCatalogLoaded);
    w->LoadStarCatalog();
    EXPECT_TRUE(w->StarCatalogLoaded);
    EXPECT_EQ(astro::StarCount(), 764);
    EXPECT_EQ(astro::AsterismCount(), 89);
    EXPECT_EQ(w->Text1->Text(), "89 Constellations with 764 Stars");
    EXPECT_EQ(w->RecText5->Text(), "89 Constellations with 764 Stars");
    // Loading again rebuilds instead of adding.
    w->LoadStarCatalog();
    EXPECT_EQ(astro::StarCount(), 764);
    EXPECT_EQ(astro::AsterismCount(), 89);
}

TEST_F(CatalogueWindow, FirstTickLoadsTheCatalogueWhenTheLaserIsOn)
{
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    ASSERT_EQ(w->Image34->Tag, 0);  // the default settings have the laser on
    w->Timer1Timer();
    EXPECT_TRUE(w->StarCatalogLoaded);
    EXPECT_EQ(astro::StarCount(), 764);
}

TEST_F(CatalogueWindow, WithTheLaserOffTheSkyTabLoadsIt)
{
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Image34->Tag = 1;
    w->Timer1Timer();
    EXPECT_FALSE(w->StarCatalogLoaded);
    EXPECT_EQ(astro::StarList, nullptr);
    w->SetTabIndex(2);
    EXPECT_TRUE(w->StarCatalogLoaded);
    EXPECT_EQ(astro::StarCount(), 764);
    EXPECT_EQ(astro::AsterismCount(), 89);
}

TEST_F(CatalogueWindow, HighlightedFigureIsAnIndexThatNeverOutlivesTheList)
{
    auto w = fx.MakeWindow();
    EXPECT_EQ(w->HighlightedAsterism, -1);
    EXPECT_EQ(w->HighlightedFigure(), nullptr);
    EXPECT_TRUE(w->HighlightedFigureNodes().empty());
    w->LoadStarCatalog();
    w->HighlightedAsterism = IndexOf("Serpens Cauda ");
    ASSERT_EQ(w->HighlightedAsterism, 76);
    ASSERT_NE(w->HighlightedFigure(), nullptr);
    EXPECT_EQ(w->HighlightedFigure()->Name_EN, "Serpent 2");
    const auto nodes = w->HighlightedFigureNodes();
    ASSERT_EQ(nodes.size(), 6u);
    const std::int64_t hds[] = {0, 155125, 159876, 163917, 168723, 175638};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].HD, hds[i]);
        EXPECT_EQ(nodes[i].Found, i > 0);
    }
    // HD 155125 (eta Oph), 17 10 22.7 -15 43 29: 618227 tenths x 125 / 3, 56609" x 250 / 9.
    EXPECT_EQ(nodes[1].RA, 25759458);
    EXPECT_EQ(nodes[1].DEC, -1572472);
    // Freed lists leave nothing to follow, even with the index still set.
    w->FreeAsterismList();
    EXPECT_EQ(w->HighlightedFigure(), nullptr);
    EXPECT_TRUE(w->HighlightedFigureNodes().empty());
}

TEST_F(CatalogueWindow, ClosingFreesTheListsAndTheHighlight)
{
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    ASSERT_TRUE(w->StarCatalogLoaded);
    w->HighlightedAsterism = 0;
    EXPECT_TRUE(w->FormCloseQuery());
    EXPECT_EQ(astro::StarList, nullptr);
    EXPECT_EQ(astro::AsterismList, nullptr);
    EXPECT_EQ(w->HighlightedAsterism, -1);
    // The timer may still tick during the goodbye wait.
    w->Timer1Timer();
}
