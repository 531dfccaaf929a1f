// Exploring the scene: selecting a body and its info line, the laser pointer
// with the star's info line and its figure, and the fly-to mode.
#include "app/TForm1.h"

#include "app/Icons.h"
#include "astro/Planets.h"
#include "astro/Stars.h"
#include "scene3d/Explore.h"
#include "scene3d/Placement.h"

#include <QFontMetricsF>
#include <QComboBox>

#include <limits>
#include <stdexcept>

namespace app {

// ------------------------------------------------------------------ controls

void TForm1::CreateExploreControls()
{
    // The SKY menu's rocket: below its five icons, hidden until a body is selected.
    Image17 = new ImageView(QStringLiteral("Image17"), Menu2);
    Image17->SetImage(MenuIcon(IconKind::Rocket));
    Image17->setCursor(Qt::PointingHandCursor);
    Image17->hide();
    // The icons sit 48 units apart and are 44 high, which leaves gaps of 4; this one starts at y =
    // 2 + 4 * 48 = 194.
    Layout.Add(Image17, QRectF(2, 2 + 4 * 48, 44, 44), ScaleKind::Min);

    const std::pair<ImageView*, void (TForm1::*)()> icons[] = {{Image34, &TForm1::Image34Click},
                                                               {Image52, &TForm1::Image52Click},
                                                               {Image16, &TForm1::Image16Click},
                                                               {Image17, &TForm1::Image17Click}};
    // The member pointer is copied into the lambda, because the local array is gone by the time a
    // click arrives.
    for (const auto& [icon, handler] : icons)
        connect(icon, &ImageView::Clicked, this,
                [this, handler] { Guarded(this, "3D view", [this, handler] { (this->*handler)(); }); });
}

// ------------------------------------------------------------------ body selection

void TForm1::SelectBody(int b)
{
    // The check comes before the index is used on PlanetElements, and before any field changes, so
    // a bad index leaves the old selection whole.
    if (b < 0 || b >= astro::PlanetCount)
        throw std::out_of_range("body index outside 0..9");
    const astro::TOrbital_Elements& e = astro::PlanetElements[static_cast<std::size_t>(b)];
    Text1->SetText(scene3d::BodyInfoLine(e, b));
    BodyIndex = b;
    // Image16Click reads this later to choose the flight, the name and the quiz, so the fly-to
    // buttons act on the body selected last.
    SelectedBody = b;
    Image2->SetOpacity(1);
    InfoURL = QString::fromStdString(e.www);
    // 2 marks a selected body and 1 a star hit by ShootWithLaser. The end points are kept apart
    // too: LIDAR2 for the body, LIDAR for the star.
    LaserMode = 2;
    // Transforms are brought up to date first, since the absolute positions read below depend on
    // them.
    Scene3D->UpdateTransforms();
    // A camera without a target counts as looking at the Earth. The position is kept for
    // FlyToBody, which passes it to StartBodyFlight.
    scene3d::Node* target = Scene3D->CameraZ->target ? Scene3D->CameraZ->target : Scene3D->SphereEarth;
    CameraTargetPos = target->AbsolutePosition();
    // The body's own sphere, not its shell.
    const QVector3D p = scene3d::BodyNode(*Scene3D, b)->AbsolutePosition();
    LIDAR2.X = p.x();
    LIDAR2.Y = p.y();
    LIDAR2.Z = p.z();
    // Both fly-to buttons appear only now that SelectedBody holds a valid index; Image16Click
    // hides them again once the flight has been requested.
    Image16->show();
    Image17->show();
    SpeakMessage(scene3d::SpokenBodyName(b));
    // The green line is drawn at once.
    SceneChanged();
}

// These ten handlers differ only in the index they pass. PressSceneBody calls SelectBody directly
// with the index it looked up.
void TForm1::SunMouseDown() { SelectBody(astro::SunIndex); }
void TForm1::MoonMouseDown() { SelectBody(astro::MoonIndex); }
void TForm1::MercuryMouseDown() { SelectBody(astro::MercuryIndex); }
void TForm1::VenusMouseDown() { SelectBody(astro::VenusIndex); }
void TForm1::MarsMouseDown() { SelectBody(astro::MarsIndex); }
void TForm1::JupiterMouseDown() { SelectBody(astro::JupiterIndex); }
void TForm1::SaturnMouseDown() { SelectBody(astro::SaturnIndex); }
void TForm1::UranusMouseDown() { SelectBody(astro::UranusIndex); }
void TForm1::NeptuneMouseDown() { SelectBody(astro::NeptuneIndex); }
void TForm1::PlutoMouseDown() { SelectBody(astro::PlutoIndex); }

namespace {
// A moon of a planet is only named; the selection stays as it was.
void NameMoon(TForm1& f, const QString& name)
{
    f.Text1->SetText(name);
    f.SpeakMessage(name);
}
}  // namespace

void TForm1::TitanMouseDown() { NameMoon(*this, QStringLiteral("Titan")); }
void TForm1::CanymedeMouseDown() { NameMoon(*this, QStringLiteral("Canymede")); }
void TForm1::CallistoMouseDown() { NameMoon(*this, QStringLiteral("Callisto")); }
void TForm1::EuropaMouseDown() { NameMoon(*this, QStringLiteral("Europa")); }
void TForm1::IOMouseDown() { NameMoon(*this, QStringLiteral("Io")); }
void TForm1::TritonMouseDown() { NameMoon(*this, QStringLiteral("Triton")); }

// Returns true when the press was used. Selectable bodies are tried first and then the moons; a
// null node or any other node gives false and changes nothing.
bool TForm1::PressSceneBody(scene3d::Node* node)
{
    if (!node)
        return false;
    const int b = scene3d::SelectableBodyIndex(*Scene3D, node);
    if (b >= 0) {
        SelectBody(b);
        return true;
    }
    const std::pair<scene3d::Node*, void (TForm1::*)()> moons[] = {
        {Scene3D->Titan, &TForm1::TitanMouseDown},       {Scene3D->Canymede, &TForm1::CanymedeMouseDown},
        {Scene3D->Callisto, &TForm1::CallistoMouseDown}, {Scene3D->Europa, &TForm1::EuropaMouseDown},
        {Scene3D->IO, &TForm1::IOMouseDown},             {Scene3D->Triton, &TForm1::TritonMouseDown}};
    // Moons are matched by pointer, so only the listed node itself counts, not a child or parent
    // of it.
    for (const auto& [moon, handler] : moons) {
        if (moon == node) {
            (this->*handler)();
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ laser pointer

namespace {

// Shows the star sphere that matches the laser switch: the constellation
// sphere while it is on, the plain star map while it is off. With the laser
// on the catalogue is built when missing, and the next tick refreshes the targets.
void ApplyLaserSwitch(TForm1& f, bool speak)
{
    // The Tag works in reverse: 0 means the laser is on, anything else means it is off.
    if (f.Image34->Tag != 0) {
        if (speak)
            f.SpeakMessage(QStringLiteral("Laser off"));
        f.SetSceneNodeVisible(QStringLiteral("Aster"), false);
        f.SetSceneNodeVisible(QStringLiteral("Starmap"), true);
    } else {
        f.SetSceneNodeVisible(QStringLiteral("Aster"), true);
        f.SetSceneNodeVisible(QStringLiteral("Starmap"), false);
        if (!f.StarCatalogLoaded)
            f.LoadStarCatalog();
        // The flag is tested again because loading may have failed; the spheres are switched all
        // the same, only the sky view is not built.
        if (f.StarCatalogLoaded)
            f.MakeSkyView();
        if (speak)
            f.SpeakMessage(QStringLiteral("Laser on"));
        f.TickCount15 = 15;
    }
}

}  // namespace

void TForm1::Image34Click()
{
    HintText->hide();
    // The Tag is flipped before ApplyLaserSwitch reads it. From 0 it becomes 1, so the
    // constellation sphere is hidden, the star map is shown and "Laser off" is spoken.
    Image34->Tag = Image34->Tag == 0 ? 1 : 0;
    ApplyLaserSwitch(*this, true);
}

void TForm1::Image52Click()
{
    Image22->Tag = 0;
    Image52->Tag = Image52->Tag == 0 ? 1 : 0;
    // The spheres follow the 3D menu's switch, not this one.
    ApplyLaserSwitch(*this, false);
    // With the laser off, ApplyLaserSwitch does not build the sky view, so it is built here
    // whenever the catalogue is loaded.
    if (StarCatalogLoaded)
        MakeSkyView();
}

void TForm1::ShootWithLaser(double X, double Y)
{
    // A shot does nothing while the laser is off or the catalogue is missing; the earlier star and
    // hint stay.
    if (Image34->Tag != 0 || !StarCatalogLoaded)
        return;
    // The viewport measures in logical pixels, like the pointer, so the
    // projection into its logical size needs no screen scale.
    const std::optional<scene3d::LaserHit> hit = scene3d::ShootLaser(
        *Scene3D, astro::StarList, X, Y, Viewport3D1->width(), Viewport3D1->height(), GMSTDegrees);
    if (!hit)
        return;
    const astro::BSCrec& star = hit->star->Info;
    // The HD number is narrowed to 32 bits for the figure search below. Checking it before any
    // field is set means a value that does not fit cannot turn into another star's number.
    if (star.hd < std::numeric_limits<std::int32_t>::min() || star.hd > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range("star HD number outside the 32-bit range");
    SelectedStarHD = star.hd;
    LaserMode = 1;
    LIDAR.X = hit->point.x();
    LIDAR.Y = hit->point.y();
    LIDAR.Z = hit->point.z();
    LIDAR.target = scene3d::StarInfoLine(star);
    Text1->SetText(LIDAR.target);
    // Every figure holding the star is named in turn; the last one stays highlighted.
    QString hint;
    // Hint, link and highlight are overwritten in each round, so they all end up belonging to the
    // same last figure. A star in no figure skips the loop and leaves the hint empty.
    for (const auto& [index, figure] : scene3d::FiguresHoldingStar(astro::AsterismList, static_cast<std::int32_t>(star.hd))) {
        const QString english = QString::fromStdString(figure->Name_EN);
        hint = QString::fromStdString(figure->Name) + QLatin1Char('\n') + english;
        SpeakMessage(english);
        HighlightedAsterism = index;
        Image2->SetOpacity(1);
        InfoURL = QString::fromStdString(figure->www);
        // The link and highlight now belong to a figure, not a body, so the fly-to buttons go
        // away.
        Image16->hide();
        Image17->hide();
    }
    // The hint names the figure beside the star.
    HintText->SetText(hint);
    {
        QFont font = HintText->font();
        // Measured at the size the label really draws with, which may differ from the size stored
        // in its font; otherwise the box would not fit the text.
        font.setPointSizeF(HintText->DrawnPointSize());
        // The name and its English form are split by a line break, which size() counts as two
        // lines. An empty hint is measured as one space, so the box keeps the height of a line.
        const QSizeF size = QFontMetricsF(font).size(0, hint.isEmpty() ? QStringLiteral(" ") : hint);
        // The hit is in viewport coordinates but the label is placed in its parent's. mapTo needs
        // that parent to be an ancestor of the viewport.
        const QPoint at = Viewport3D1->mapTo(HintText->parentWidget(),
                                             QPoint(static_cast<int>(hit->px), static_cast<int>(hit->py)));
        // The box gets a margin of 8 in width and 4 in height: a text of 60 x 30 gives a label of
        // 68 x 34.
        HintText->setGeometry(QRect(at, (size + QSizeF(8, 4)).toSize()));
    }
    HintText->show();
    HintText->raise();
    SceneChanged();
}

// Fires at the position kept in MDown, not at one passed with the tap.
void TForm1::Viewport3D1Tap() { ShootWithLaser(MDown.x(), MDown.y()); }

// Looks a star up by HD number and gives its laser point and info line. When the star is not found
// the output arguments are left untouched, so callers must check the result before using them.
bool TForm1::GetStarInfo(std::int32_t HD, double& X, double& Y, double& Z, QString& Text) const
{
    const astro::Stars_rec* s = scene3d::FindStar(astro::StarList, HD);
    if (!s)
        return false;
    // The point depends on the present GMSTDegrees and on the scale of the constellation sphere,
    // so it has to be asked for again when either changes.
    const QVector3D p = scene3d::StarLaserPoint(s->Info, GMSTDegrees, Scene3D->Aster->scale.x());
    X = p.x();
    Y = p.y();
    Z = p.z();
    Text = scene3d::StarInfoLine(s->Info);
    return true;
}

// ------------------------------------------------------------------ fly-to mode

void TForm1::Image16Click()
{
    DisableBodyHitTest();
    Scene3D->SunLight->lightEnabled = false;
    Scene3D->Light2->lightEnabled = true;
    TabControl1->setTabVisible(5, true);  // "QUIZ"
    // The case numbers follow the same order as the facts table in FlyToBody: Sun, Moon, then
    // Mercury to Pluto. Any change of order must be made in both.
    switch (SelectedBody) {
    case 0: SunDblClick(); break;
    case 1: MoonDblClick(); break;
    case 2: atmMercuryDblClick(); break;
    case 3: atmVenusDblClick(); break;
    case 4: atmMarsDblClick(); break;
    case 5: atmJupiterDblClick(); break;
    case 6: atmSaturnDblClick(); break;
    case 7: atmUranusDblClick(); break;
    case 8: atmNeptuneDblClick(); break;
    case 9: atmPlutoDblClick(); break;
    default: throw std::out_of_range("SelectedBody outside 0..9");
    }
    // Safe to index here, as the switch above has already thrown for anything outside 0..9.
    Text2->SetText(QString::fromStdString(astro::PlanetElements[static_cast<std::size_t>(SelectedBody)].Name));
    SelectQuiz(SelectedBody);
    Image16->hide();
    Image17->hide();
}

void TForm1::Image17Click()
{
    // The 3D tab is brought up first, so the flight starts in view; the rest is the same as for
    // Image16.
    SetTabIndex(1);  // "3D"
    Image16Click();
}

void TForm1::FlyToBody(int index)
{
    // When no flight can be started, the timer stays as it is and no fact is spoken.
    if (!scene3d::StartBodyFlight(*Scene3D, index, CameraTargetPos))
        return;
    // The clock is reset before the timer starts, so the first animation step measures its time
    // from this flight and not from an earlier one.
    SceneAnimationClock.restart();
    SceneAnimationTimer->start();
    // The table holds pointers, so no list is copied; its order must match the body indices.
    const QStringList* const facts[] = {&SunFacts,     &MoonFacts,   &MercuryFacts, &VenusFacts,  &MarsFacts,
                                        &JupiterFacts, &SaturnFacts, &UranusFacts,  &NeptuneFacts, &PlutoFacts};
    SpeakMessage2(RandomFact(*facts[index]));
    SceneChanged();
}

// Image16Click calls these through its switch, so a double click and the fly-to button take the
// same way into FlyToBody.
void TForm1::SunDblClick() { FlyToBody(astro::SunIndex); }
void TForm1::MoonDblClick() { FlyToBody(astro::MoonIndex); }
void TForm1::atmMercuryDblClick() { FlyToBody(astro::MercuryIndex); }
void TForm1::atmVenusDblClick() { FlyToBody(astro::VenusIndex); }
void TForm1::atmMarsDblClick() { FlyToBody(astro::MarsIndex); }
void TForm1::atmJupiterDblClick() { FlyToBody(astro::JupiterIndex); }
void TForm1::atmSaturnDblClick() { FlyToBody(astro::SaturnIndex); }
void TForm1::atmUranusDblClick() { FlyToBody(astro::UranusIndex); }
void TForm1::atmNeptuneDblClick() { FlyToBody(astro::NeptuneIndex); }
void TForm1::atmPlutoDblClick() { FlyToBody(astro::PlutoIndex); }

void TForm1::SelectQuiz(int index)
{
    // An index without a quiz is ignored, unlike in SelectBody, which throws.
    if (index < 0 || index >= static_cast<int>(QuizScores.size()))
        return;
    // Set before the selector moves, so its change handler already finds the new index. It is also
    // set when there is no selector or the selector has no such entry.
    QuizIndex = index;
    // The selector's change handler shows the quiz's title and score.
    if (QuizesListbox && index < QuizesListbox->count())
        QuizesListbox->setCurrentIndex(index);
}

}  // namespace app
