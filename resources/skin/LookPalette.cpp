/*
 * Builds one set of colours and shapes for each look from 0xRRGGBB literals, and hands them out by
 * look. rgb() splits a literal into channels, and ramp() turns position–colour pairs into a Ramp.
 * Each builder sets every field of LookPalette. palette() builds all five sets once, on its first
 * call, into a static table, and indexes that table by the look's enum value. The table's order
 * must therefore match the order of the Look values.
 */
#include "LookPalette.h"

namespace skin::pictures {

namespace {

// Splits a 0xRRGGBB value into channels, giving an opaque colour. For example, 0x3973C4 becomes
// (57, 115, 196).
QColor rgb(unsigned v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// Stops are kept in the order given. Ramp::at expects ascending positions, so each list must be
// written from 0 up to 1.
Ramp ramp(std::initializer_list<std::pair<double, unsigned>> stops)
{
    Ramp r;
    for (const auto& [pos, c] : stops)
        r.stops.emplace_back(pos, rgb(c));
    return r;
}

LookPalette pearl()
{
    LookPalette p;
    p.prefix = "PEARL";
    p.formBg = rgb(0xE7E7E7);
    p.accent = rgb(0x3973C4);
    // Glossy pills: a bright upper half, a clear lower half.
    p.button[0] = {ramp({{0, 0xFFFFFF}, {0.45, 0xF1F1F1}, {0.5, 0xE2E2E2}, {1, 0xF7F7F7}}), rgb(0x8E8E8E)};
    p.button[1] = {ramp({{0, 0xF4F9FF}, {0.45, 0xD8E8FB}, {0.5, 0xBCD6F5}, {1, 0xE3F0FF}}), rgb(0x6E8DB8)};
    p.button[2] = {ramp({{0, 0xCFE2FB}, {0.45, 0x7EAEEA}, {0.5, 0x4F8ADB}, {1, 0x9CC8F6}}), rgb(0x3C6BAF)};
    // buttonStrip ignores this value for Pearl and uses half the picture height instead.
    p.buttonRadius = 11;
    // buttonStrip flattens keyed buttons with flattenKeyed, so their corners show the key colour
    // rather than formBg.
    p.buttonKeyed = true;
    p.box = {ramp({{0, 0xFFFFFF}, {0.5, 0xF0F0F0}, {1, 0xDCDCDC}}), rgb(0x8A8A8A)};
    p.boxDisabled = {ramp({{0, 0xF4F4F4}, {1, 0xE8E8E8}}), rgb(0xBDBDBD)};
    p.mark = rgb(0x2D5FAE);
    // sideChannelBar lays this ramp across the bar's width instead of down its height.
    p.title = ramp({{0, 0xFBFBFB}, {0.5, 0xE4E4E4}, {1, 0xC9C9C9}});
    p.titleEdge = rgb(0xFFFFFF);
    p.titleButtonShape = TitleButtonShape::Circle;
    p.titleButton[0] = {ramp({{0, 0xFBE6A0}, {0.5, 0xF2C03C}, {1, 0xE6A21A}}), rgb(0xB47E12)};
    p.titleButton[1] = {ramp({{0, 0xFFF1C4}, {0.5, 0xF7CF5E}, {1, 0xEDB232}}), rgb(0xB47E12)};
    p.titleButton[2] = {ramp({{0, 0xE0B850}, {0.5, 0xC8931A}, {1, 0xAA7810}}), rgb(0x8A600A)};
    p.closeButton[0] = {ramp({{0, 0xF6A59B}, {0.5, 0xE8574A}, {1, 0xD23A2E}}), rgb(0xA12A20)};
    p.closeButton[1] = {ramp({{0, 0xFBC0B8}, {0.5, 0xF06E62}, {1, 0xDE4C40}}), rgb(0xA12A20)};
    p.closeButton[2] = {ramp({{0, 0xD77A70}, {0.5, 0xBE3A2E}, {1, 0xA02A20}}), rgb(0x80201A)};
    p.titleGlyph = rgb(0x5A3A08);
    p.titleButtonsKeyed = false;
    p.progress = ramp({{0, 0xC6DDF8}, {0.45, 0x6FA3E6}, {0.5, 0x3F7FD6}, {1, 0x8DBEF2}});
    p.tabActive = {ramp({{0, 0xFFFFFF}, {1, 0xEFEFEF}}), rgb(0x8E8E8E)};
    p.tabInactive = {ramp({{0, 0xE9E9E9}, {1, 0xCFCFCF}}), rgb(0x9E9E9E)};
    // Only the top row is dark. For example, with h = 8, row 1 samples t = 1/7 ≈ 0.143, which is
    // 95% of the way to 0xF4F4F4. That gives a grey of 239 against 142 in row 0.
    p.tabLine = ramp({{0, 0x8E8E8E}, {0.15, 0xF4F4F4}, {1, 0xE7E7E7}});
    p.scroll[0] = {ramp({{0, 0xFFFFFF}, {1, 0xDCDCDC}}), rgb(0x8E8E8E)};
    p.scroll[1] = {ramp({{0, 0xE3F0FF}, {1, 0xA9CBF3}}), rgb(0x5D83B8)};
    return p;
}

LookPalette meadow()
{
    LookPalette p;
    p.prefix = "MEADOW";
    p.formBg = rgb(0xEFEBDE);
    p.accent = rgb(0x3169C6);
    p.button[0] = {ramp({{0, 0xFFFFFF}, {0.5, 0xF5F4EE}, {0.85, 0xE8E6DA}, {1, 0xD6D0C0}}), rgb(0x003C74)};
    p.button[1] = {ramp({{0, 0xFFFFFF}, {0.5, 0xFBF6E6}, {0.85, 0xF1E3BC}, {1, 0xE9B24A}}), rgb(0x2A5A1C)};
    // The pressed face runs from darker at the top to lighter at the bottom, the reverse of the
    // normal and hot faces.
    p.button[2] = {ramp({{0, 0xD9D6C8}, {0.5, 0xE4E1D4}, {1, 0xF2F1EA}}), rgb(0x003C74)};
    p.buttonRadius = 3;
    // Unkeyed buttons are composited onto formBg, corners included.
    p.buttonKeyed = false;
    p.box = {ramp({{0, 0xDCDCD5}, {1, 0xFFFFFF}}), rgb(0x1C5180)};
    p.boxDisabled = {ramp({{0, 0xF2F1EA}, {1, 0xF8F8F4}}), rgb(0xB7B7A8)};
    p.mark = rgb(0x21A121);
    // Five stops give a bright band at the very top before the main blue.
    p.title = ramp({{0, 0x3D95FF}, {0.12, 0x0A63E8}, {0.5, 0x0055E5}, {0.85, 0x0046D6}, {1, 0x0A3CB4}});
    p.titleEdge = rgb(0x6FB2FF);
    p.titleButtonShape = TitleButtonShape::RoundedSquare;
    p.titleButton[0] = {ramp({{0, 0x5E9CFF}, {0.5, 0x2F74F0}, {1, 0x2A62D8}}), rgb(0xFFFFFF)};
    p.titleButton[1] = {ramp({{0, 0x8CBBFF}, {0.5, 0x5893FA}, {1, 0x3E78EA}}), rgb(0xFFFFFF)};
    p.titleButton[2] = {ramp({{0, 0x1E52C2}, {0.5, 0x1D4DB8}, {1, 0x3A6FE0}}), rgb(0xE6EEFF)};
    p.closeButton[0] = {ramp({{0, 0xF29D7A}, {0.5, 0xE35B2B}, {1, 0xC8431A}}), rgb(0xFFFFFF)};
    p.closeButton[1] = {ramp({{0, 0xF8B898}, {0.5, 0xF0784A}, {1, 0xDA5828}}), rgb(0xFFFFFF)};
    p.closeButton[2] = {ramp({{0, 0xB03A14}, {0.5, 0xC24418}, {1, 0xD9663A}}), rgb(0xF6E0D6)};
    p.titleGlyph = rgb(0xFFFFFF);
    p.titleButtonsKeyed = false;
    p.progress = ramp({{0, 0xD4F5CC}, {0.3, 0x8ADB79}, {0.5, 0x45C12A}, {1, 0x2FA11A}});
    p.tabActive = {ramp({{0, 0xFFC83C}, {0.12, 0xFFE6A0}, {0.2, 0xFFFFFF}, {1, 0xFCFCFE}}), rgb(0x919B9C)};
    p.tabInactive = {ramp({{0, 0xFFFFFF}, {1, 0xECEBE6}}), rgb(0x919B9C)};
    // Two equal stops give a flat colour on every row.
    p.tabLine = ramp({{0, 0x919B9C}, {1, 0x919B9C}});
    p.scroll[0] = {ramp({{0, 0xFFFFFF}, {1, 0xD6D0C0}}), rgb(0x7F9DB9)};
    p.scroll[1] = {ramp({{0, 0xFFFFFF}, {1, 0xF1E3BC}}), rgb(0xE9B24A)};
    return p;
}

LookPalette marine()
{
    LookPalette p;
    p.prefix = "MARINE";
    p.formBg = rgb(0xE8E8E8);
    p.accent = rgb(0x444AA0);
    p.button[0] = {ramp({{0, 0xF4F6FA}, {0.5, 0xDDE3EE}, {1, 0xC3CCDC}}), rgb(0x2B3550)};
    p.button[1] = {ramp({{0, 0xFFFFFF}, {0.5, 0xE3ECFA}, {1, 0xBFD3F0}}), rgb(0x24408A)};
    p.button[2] = {ramp({{0, 0x8FA0C4}, {0.5, 0xA9B7D4}, {1, 0xC8D2E6}}), rgb(0x1A2240)};
    p.buttonRadius = 2;
    p.buttonKeyed = false;
    p.box = {ramp({{0, 0xFFFFFF}, {1, 0xE4E8F0}}), rgb(0x2B3550)};
    p.boxDisabled = {ramp({{0, 0xF2F2F2}, {1, 0xEAEAEA}}), rgb(0xA8ADB8)};
    p.mark = rgb(0x1E2A6E);
    // The stops at 0.62, 0.68 and 0.72 place a narrow bright band about two thirds of the way
    // down.
    p.title = ramp({{0, 0x34508C}, {0.08, 0x243E78}, {0.62, 0x16285A}, {0.68, 0x4A7BC8}, {0.72, 0x1C3366},
                    {1, 0x2A4680}});
    p.titleEdge = rgb(0x5A78B4);
    p.titleButtonShape = TitleButtonShape::RoundedSquare;
    p.titleButton[0] = {ramp({{0, 0x3C5A98}, {1, 0x22396E}}), rgb(0x6A86C0)};
    p.titleButton[1] = {ramp({{0, 0x5C7CC0}, {1, 0x34508E}}), rgb(0x9AB2E0)};
    p.titleButton[2] = {ramp({{0, 0x142448}, {1, 0x22396E}}), rgb(0x6A86C0)};
    p.closeButton[0] = {ramp({{0, 0xA8403C}, {1, 0x7A2222}}), rgb(0xD08A88)};
    p.closeButton[1] = {ramp({{0, 0xD0524C}, {1, 0x9E2E2A}}), rgb(0xF0B0AC)};
    p.closeButton[2] = {ramp({{0, 0x601818}, {1, 0x842828}}), rgb(0xD08A88)};
    p.titleGlyph = rgb(0xFFFFFF);
    p.titleButtonsKeyed = false;
    p.progress = ramp({{0, 0x8FA8E0}, {0.4, 0x4A62B8}, {1, 0x26367E}});
    p.tabActive = {ramp({{0, 0xFFFFFF}, {1, 0xE8E8E8}}), rgb(0x2B3550)};
    p.tabInactive = {ramp({{0, 0xD6DCE8}, {1, 0xB8C2D6}}), rgb(0x4A5570)};
    p.tabLine = ramp({{0, 0x2B3550}, {0.25, 0x3A4A7A}, {1, 0x22305A}});
    p.scroll[0] = {ramp({{0, 0xFAFAFA}, {1, 0xD8D8D8}}), rgb(0x6E6E6E)};
    p.scroll[1] = {ramp({{0, 0xFFFFFF}, {1, 0xC8D4EA}}), rgb(0x44506E)};
    return p;
}

LookPalette amber()
{
    LookPalette p;
    p.prefix = "AMBER";
    p.formBg = rgb(0xFBFBFB);
    p.accent = rgb(0x2D30C4);
    p.button[0] = {ramp({{0, 0xFFFDF8}, {0.5, 0xFBEBD2}, {1, 0xF2D2A4}}), rgb(0xB0702A)};
    p.button[1] = {ramp({{0, 0xFFF8EC}, {0.5, 0xFFDDA8}, {1, 0xFBBE6A}}), rgb(0xC86A10)};
    p.button[2] = {ramp({{0, 0xF0B060}, {0.5, 0xF6C88A}, {1, 0xFCE2BC}}), rgb(0x8A4A0C)};
    p.buttonRadius = 3;
    p.buttonKeyed = false;
    p.box = {ramp({{0, 0xFFFFFF}, {1, 0xFBEEDC}}), rgb(0xB0702A)};
    p.boxDisabled = {ramp({{0, 0xF6F6F6}, {1, 0xF0F0F0}}), rgb(0xC8C0B4)};
    p.mark = rgb(0xC25A00);
    p.title = ramp({{0, 0xF6A24A}, {0.1, 0xEE8A26}, {0.55, 0xDD6E10}, {1, 0xC45A06}});
    p.titleEdge = rgb(0xFFC98A);
    p.titleButtonShape = TitleButtonShape::Circle;
    p.titleButton[0] = {ramp({{0, 0xFFE2BC}, {0.5, 0xF7A850}, {1, 0xE88A2A}}), rgb(0x9A4C08)};
    p.titleButton[1] = {ramp({{0, 0xFFF2DE}, {0.5, 0xFFC27A}, {1, 0xF5A040}}), rgb(0x9A4C08)};
    p.titleButton[2] = {ramp({{0, 0xC06A18}, {0.5, 0xD47C24}, {1, 0xE99A48}}), rgb(0x7A3C06)};
    p.closeButton[0] = {ramp({{0, 0xF7B2A0}, {0.5, 0xE4563C}, {1, 0xC83A22}}), rgb(0x8A2412)};
    p.closeButton[1] = {ramp({{0, 0xFFCFC2}, {0.5, 0xF27054}, {1, 0xDC4C30}}), rgb(0x8A2412)};
    p.closeButton[2] = {ramp({{0, 0xA82E18}, {0.5, 0xBE3A22}, {1, 0xD85A40}}), rgb(0x6A1A0A)};
    p.titleGlyph = rgb(0xFFFFFF);
    // Unlike Pearl, Meadow and Marine, Amber sets its title buttons to keyed.
    p.titleButtonsKeyed = true;
    p.progress = ramp({{0, 0xFFD9A0}, {0.45, 0xF59A2E}, {1, 0xD06A08}});
    p.tabActive = {ramp({{0, 0xFFFFFF}, {1, 0xFBFBFB}}), rgb(0xB0702A)};
    p.tabInactive = {ramp({{0, 0xFCEBD4}, {1, 0xF2D2A4}}), rgb(0xC89A66)};
    p.tabLine = ramp({{0, 0xB0702A}, {0.25, 0xF0A050}, {1, 0xDD7A1C}});
    // These two scroll faces are the same as Marine's. Glacier uses them too.
    p.scroll[0] = {ramp({{0, 0xFAFAFA}, {1, 0xD8D8D8}}), rgb(0x6E6E6E)};
    p.scroll[1] = {ramp({{0, 0xFFFFFF}, {1, 0xC8D4EA}}), rgb(0x44506E)};
    return p;
}

LookPalette glacier()
{
    LookPalette p;
    p.prefix = "GLACIER";
    p.formBg = rgb(0xE7E7E7);
    p.accent = rgb(0x5E5EEC);
    // Frosted glass: pale cyan with a bright upper half.
    p.button[0] = {ramp({{0, 0xFBFEFF}, {0.45, 0xE4F3F8}, {0.5, 0xCDE7F0}, {1, 0xE6F6FB}}), rgb(0x5F93A8)};
    p.button[1] = {ramp({{0, 0xFFFFFF}, {0.45, 0xD6F2FC}, {0.5, 0xB2E3F6}, {1, 0xD8F4FD}}), rgb(0x3C86A8)};
    p.button[2] = {ramp({{0, 0xB4DCEA}, {0.45, 0x8CC6DC}, {0.5, 0x6EB2CC}, {1, 0xA8D8EA}}), rgb(0x2C6A86)};
    p.buttonRadius = 6;
    p.buttonKeyed = true;
    p.box = {ramp({{0, 0xFFFFFF}, {1, 0xE0F0F6}}), rgb(0x5F93A8)};
    p.boxDisabled = {ramp({{0, 0xF4F4F4}, {1, 0xECECEC}}), rgb(0xB4C2C8)};
    p.mark = rgb(0x1F6F94);
    // The stops at 0.5 and 0.52 give a near-hard step at the middle of the title.
    p.title = ramp({{0, 0x8FD0E8}, {0.1, 0x5AAFD2}, {0.5, 0x2E86B4}, {0.52, 0x22769F}, {1, 0x1A5E84}});
    p.titleEdge = rgb(0xC8EEFA);
    p.titleButtonShape = TitleButtonShape::RoundedSquare;
    // The same near-hard step at 0.5–0.52 as the title ramp, so the buttons match the bar.
    p.titleButton[0] = {ramp({{0, 0xB8E4F4}, {0.5, 0x5EAED2}, {0.52, 0x3C92BC}, {1, 0x56A8CC}}), rgb(0x14506E)};
    p.titleButton[1] = {ramp({{0, 0xE0F6FD}, {0.5, 0x86CCE8}, {0.52, 0x60B2D8}, {1, 0x7CC4E4}}), rgb(0x14506E)};
    p.titleButton[2] = {ramp({{0, 0x2E7AA2}, {0.5, 0x3C8CB4}, {1, 0x5AA8CC}}), rgb(0x0E3C54)};
    p.closeButton[0] = {ramp({{0, 0xF4C0C0}, {0.5, 0xD86464}, {0.52, 0xC44848}, {1, 0xD45E5E}}), rgb(0x6E1E1E)};
    p.closeButton[1] = {ramp({{0, 0xFDDCDC}, {0.5, 0xEC8080}, {0.52, 0xDC6060}, {1, 0xE67676}}), rgb(0x6E1E1E)};
    p.closeButton[2] = {ramp({{0, 0xA83434}, {0.5, 0xB84444}, {1, 0xCC5C5C}}), rgb(0x501414)};
    p.titleGlyph = rgb(0xFFFFFF);
    p.titleButtonsKeyed = true;
    p.progress = ramp({{0, 0xD2F2FC}, {0.45, 0x62C0E4}, {0.5, 0x3AA6D2}, {1, 0x6AC6E8}});
    p.tabActive = {ramp({{0, 0xFFFFFF}, {1, 0xE7E7E7}}), rgb(0x5F93A8)};
    p.tabInactive = {ramp({{0, 0xE6F4F8}, {1, 0xC6E2EC}}), rgb(0x7FA8B8)};
    p.tabLine = ramp({{0, 0x5F93A8}, {0.25, 0x8CCDE4}, {1, 0x4E9CC0}});
    p.scroll[0] = {ramp({{0, 0xFAFAFA}, {1, 0xD8D8D8}}), rgb(0x6E6E6E)};
    p.scroll[1] = {ramp({{0, 0xFFFFFF}, {1, 0xC8D4EA}}), rgb(0x44506E)};
    return p;
}

} // namespace

const LookPalette& palette(Look look)
{
    // Built once, on the first call. C++ makes the initialisation of a function-local static
    // thread-safe.
    static const LookPalette palettes[] = {pearl(), meadow(), marine(), amber(), glacier()};
    // There is no range check. look must be one of the five enumerators, and their values 0–4
    // index this array.
    return palettes[static_cast<int>(look)];
}

} // namespace skin::pictures
