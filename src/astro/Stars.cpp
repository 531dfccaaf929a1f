/*
 * Builds linked lists of stars and of sky figures from the constant rows in startables, and
 * derives colours for stars and for the twilight sky. StarList and AsterismList own their nodes;
 * the build functions free the old list first, so pointers into it become invalid on a rebuild.
 * Counting and lookup walk the lists from the head and find nothing before a build.
 */
#include "astro/Stars.h"

#include <cmath>

#include "astro/StarTables.h"

namespace astro {

TStars StarList = nullptr;
TAsterisms AsterismList = nullptr;

void FreeStarList()
{
    // Node by node, so a long list needs no deep recursion.
    while (StarList) {
        Stars_rec* next = StarList->Next;
        delete StarList;
        StarList = next;
    }
}

void BuildStarList()
{
    FreeStarList();
    // Each node is linked in as soon as it exists, so a failed allocation
    // leaves a shorter list that the next free releases.
    Stars_rec** tail = &StarList;
    // tail points at the link to fill next, which keeps the row order without a walk to the end.
    // No code here sets Next to null, so the walks rely on a new node starting with it null.
    for (int i = 0; i < startables::StarRowCount; ++i) {
        const startables::StarRow& r = startables::StarRows[i];
        auto* n = new Stars_rec;
        n->Info.hd = r.hd;
        n->Info.bs = r.bs;
        n->Info.ar = r.ar;
        n->Info.de = r.de;
        n->Info.pmar = r.pmar;
        n->Info.pmde = r.pmde;
        n->Info.mv = r.mv;
        n->Info.b_v = r.b_v;
        n->Info.cons = r.cons;
        n->Info.flam = r.flam;
        n->Info.bayer = r.bayer;
        n->Info.sp = r.sp;
        // b_v is in hundredths: 65 becomes 0.65, which BVToColor maps to yellow.
        n->Color = BVToColor(static_cast<double>(r.b_v) / 100.0);
        *tail = n;
        tail = &n->Next;
    }
}

std::int32_t StarCount()
{
    std::int32_t n = 0;
    for (const Stars_rec* s = StarList; s; s = s->Next)
        ++n;
    return n;
}

std::uint32_t BVToColor(double BV)
{
    // The limits rise, so each test needs just its upper bound, and a value equal to a limit falls
    // into the next class: -0.3 gives 0xFF0080FF. NaN fails every test and ends as red.
    if (BV < -0.3)
        return 0xFF0000FFu;
    if (BV < -0.1)
        return 0xFF0080FFu;
    if (BV < 0.2)
        return 0xFFFFFFFFu;
    if (BV < 0.5)
        return 0xFFFFFF80u;
    if (BV < 0.8)
        return 0xFFFFFF00u;
    if (BV < 1.3)
        return 0xFFFF8000u;
    return 0xFFFF0000u;
}

std::uint32_t TwilightSkyColor(double SunAltitude)
{
    if (SunAltitude >= 0)
        return 0xFF6495EDu;
    if (SunAltitude >= -6) {
        // On [-6, 0) green stays within 24..64 and blue within 95..150.
        const auto green = static_cast<std::uint32_t>(std::nearbyint(SunAltitude * 6.666666666666667 + 64));
        const auto blue = static_cast<std::uint32_t>(std::nearbyint(SunAltitude * 9.166666666666666 + 150));
        return 0xFF000000u | (green << 8) | blue;
    }
    // Below -6 degrees, and for a NaN elevation.
    return 0xFF001837u;
}

void FreeAsterismList()
{
    while (AsterismList) {
        AST_REC* next = AsterismList->Next;
        // The nodes go before their record, which holds the pointer to them.
        while (AsterismList->Data) {
            AST_DATA* d = AsterismList->Data->Next;
            delete AsterismList->Data;
            AsterismList->Data = d;
        }
        delete AsterismList;
        AsterismList = next;
    }
}

void BuildAsterismList()
{
    FreeAsterismList();
    AST_REC** tail = &AsterismList;
    for (int f = 0; f < startables::FigureRowCount; ++f) {
        const startables::FigureRow& r = startables::FigureRows[f];
        auto* a = new AST_REC;
        a->Name = r.Name;
        a->Name_NO = r.Name_NO;
        a->Name_EN = r.Name_EN;
        a->www = r.www;
        a->Size = r.Size;
        *tail = a;
        tail = &a->Next;
        // The record is already linked at this point, so if a node allocation throws,
        // FreeAsterismList still reaches the record and the nodes made so far.
        AST_DATA** nodeTail = &a->Data;
        for (int i = r.FirstNode; i < r.FirstNode + r.Size; ++i) {
            const startables::FigureNodeRow& nr = startables::FigureNodeRows[i];
            auto* d = new AST_DATA;
            d->HD = nr.HD;
            // A pen-lift node keeps the initial Found, RA and DEC of a new AST_DATA.
            if (nr.HD != 0) {
                d->Found = true;
                d->RA = nr.RA;
                d->DEC = nr.DEC;
            }
            *nodeTail = d;
            nodeTail = &d->Next;
        }
    }
}

std::int32_t AsterismCount()
{
    std::int32_t n = 0;
    for (const AST_REC* a = AsterismList; a; a = a->Next)
        ++n;
    return n;
}

const AST_REC* AsterismAt(int index)
{
    if (index < 0)
        return nullptr;
    const AST_REC* a = AsterismList;
    // An index past the end runs into the null link and returns null, like a negative one.
    for (; a && index > 0; --index)
        a = a->Next;
    return a;
}

bool AsterismContainsHD(std::int32_t HD, const AST_DATA* Data)
{
    // Pen-lift nodes carry HD 0, so a search for 0 matches them; a null Data gives false.
    for (const AST_DATA* d = Data; d; d = d->Next)
        if (d->HD == HD)
            return true;
    return false;
}

}  // namespace astro
