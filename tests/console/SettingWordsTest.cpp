/*
 * Checks, with no device involved, the helpers that turn console settings into staged EEPROM words
 * and display texts. These cover the product-name words and their length byte, custom-key and
 * battery words, the Fn-key words, the four parameter words, and the period and elapsed-time
 * labels. Most tests are tables that feed each case to one helper and print the case name on
 * failure. Many expected values pair a byte with its complement in the low byte, as 0x23DC does.
 */
#include "console/KeyLists.h"
#include "console/SettingWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace console;

namespace {

TEST(ProductName, WordsAndLengthDescriptor)
{
    const std::string name46(46, 'A');
    auto w46 = productNameWords(name46);
    ASSERT_EQ(w46.size(), 24u);
    // 46 characters fill words 20–42 at two characters per word, after descriptor word 19. The
    // length bytes seen here equal twice the characters plus two: 0x5E for 46, 92 for 45 and 12
    // for "Mouse".
    EXPECT_EQ(w46.front(), (StagedWord{19, 0x5EA1}));
    EXPECT_EQ(w46.back(), (StagedWord{42, 0x4141}));

    auto w45 = productNameWords(std::string(44, 'A') + "Z");
    ASSERT_EQ(w45.size(), 24u);
    EXPECT_EQ(w45.front().value, byteComplement(92));
    // With an odd length, the last character sits in the high byte with zero below it, so 'Z'
    // becomes 0x5A00.
    EXPECT_EQ(w45.back(), (StagedWord{42, 0x5A00}));

    // A longer text (from the settings file) never reaches past word 42.
    auto w60 = productNameWords(std::string(60, 'B'));
    EXPECT_EQ(w60.size(), 24u);
    EXPECT_EQ(w60.back().word, 42);

    // Characters pack high byte first: "Mo" is 0x4D6F, and the lone 'e' is 0x6500.
    const std::vector<StagedWord> mouse = {{19, byteComplement(12)}, {20, 0x4D6F}, {21, 0x7573},
                                           {22, 0x6500}};
    EXPECT_EQ(productNameWords("Mouse"), mouse);
}

TEST(ProductName, ReadBack)
{
    struct Case {
        std::uint8_t lengthByte;
        std::vector<std::uint16_t> words;
        int wordCount;
        std::string name;
    };
    const Case cases[] = {
        {12, {0x4D6F, 0x7573, 0x6500}, 3, "Mouse"},
        {2, {}, 0, ""},
        {0, {0x4142}, 0, ""},     // a blank EEPROM reads as no name
        {1, {0x4142}, 0, ""},
        // a length past the descriptor's room is capped at 46 characters
        {0xFF, std::vector<std::uint16_t>(30, 0x4142), 23, [] {
             std::string ab;
             for (int i = 0; i < 23; ++i)
                 ab += "AB";
             return ab;
         }()},
    };
    for (const auto& c : cases) {
        // Length bytes 0, 1 and 2 give no words, and 12 gives three. 0xFF is capped at 23 words
        // (46 characters), even when 30 words are supplied.
        EXPECT_EQ(productNameWordCount(c.lengthByte), c.wordCount) << int(c.lengthByte);
        EXPECT_EQ(productNameFromWords(c.lengthByte, c.words), c.name) << int(c.lengthByte);
    }
}

TEST(SettingWords, ByteFormsAndLists)
{
    // Gives the low byte then the high byte of the key code, each with its complement: 0x223
    // becomes 0x23DC then 0x02FD. Code 0 gives 0x00FF twice.
    EXPECT_EQ(customKeyWords(0x223), (std::array<std::uint16_t, 2>{0x23DC, 0x02FD}));
    EXPECT_EQ(customKeyWords(0x000), (std::array<std::uint16_t, 2>{0x00FF, 0x00FF}));
    EXPECT_EQ(CustomKeyList[CustomKey1DefaultIndex].text, "WWW HOME");
    EXPECT_EQ(CustomKeyList[CustomKey2DefaultIndex].text, "MAIL");
    EXPECT_EQ(batteryLowWord(0), byteComplement(0x48));
    EXPECT_EQ(batteryLowWord(1), byteComplement(0x28));
    EXPECT_EQ(batteryLowWord(2), byteComplement(0x08));
    // An index outside 0–2 falls back to the value of index 1.
    EXPECT_EQ(batteryLowWord(-1), byteComplement(0x28));
    EXPECT_EQ(FnKeyList[33], "H1");
    EXPECT_EQ(FnKeyList[46], "MCE");
    EXPECT_EQ(FnKeyList[64], "Lock PC");

    EepromImage image;
    // A default-built image reads 0 at every word. clear() sets every word to NotWritten, and
    // setByte stores a byte with its complement, giving 0x807F here.
    EXPECT_EQ(image.at(0), 0);
    image.clear();
    for (int w = 0; w < RxEepromWords; ++w)
        EXPECT_EQ(image.at(w), EepromImage::NotWritten);
    image.setByte(rxword::PowerOnBind, PowerOnBindEnabled);
    EXPECT_EQ(image.at(7), 0x807F);
}

TEST(SettingWords, FnKeyWords)
{
    struct Case {
        const char* what;
        FnKeySettings fn;
        // The order is fixed: word 9, word 8, then the key words. Each key word holds two keys,
        // the lower-numbered one in the high byte. Index 0 gives 0.
        std::vector<StagedWord> words; // 9, 8, then 11, 12, 13, 14, 54, 10
    };
    FnKeySettings all;
    all.enabled = all.pauseBreak = all.uio = all.direction = all.mac = true;
    all.pressIndex = 64;
    all.breakIndex = 1;
    for (int i = 0; i < 12; ++i)
        all.keys[static_cast<std::size_t>(i)] = i + 1; // codes C0 ... CB
    FnKeySettings macOnly;
    macOnly.mac = true;
    macOnly.keys[8] = 0;  // Fnf9 disabled
    // Only keys 9 and 10 share word 54, so index 10 shows as 0x00C9 while index 0 leaves the high
    // byte zero.
    macOnly.keys[9] = 10; // Fnf10: C9
    FnKeySettings pairsOff = all;
    // With enabled, mac and pauseBreak all cleared, word 8 and every key word drop to zero, while
    // uio and direction still set bits in word 9.
    pairsOff.enabled = pairsOff.mac = false;
    pairsOff.pauseBreak = false;
    const Case cases[] = {
        {"nothing checked", {}, {{9, 0x00FF}, {8, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {54, 0}, {10, 0}}},
        {"every flag and key", all,
         {{9, 0xF807}, {8, 0xFFC0}, {11, 0xC0C1}, {12, 0xC2C3}, {13, 0xC4C5}, {14, 0xC6C7}, {54, 0xC8C9},
          {10, 0xCACB}}},
        {"Fn-MAC alone turns the pairs on", macOnly,
         {{9, 0x807F}, {8, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {54, 0x00C9}, {10, 0}}},
        {"pairs off, other flags kept", pairsOff,
         {{9, 0x609F}, {8, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {54, 0}, {10, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnKeyWords(c.fn), c.words) << c.what;
}

TEST(ParameterWords, Layouts)
{
    struct Case {
        const char* what;
        ParameterInputs in;
        std::array<std::uint16_t, 4> words;
    };
    ParameterInputs all;
    all.powerSaving = PowerSaving::WakeAfterConnection;
    all.softIss = true;
    all.wakeByMotion = true;
    all.stageCount = 4;
    all.defaultLevel = CpiLevel::High;
    all.batteryIndex = 0;
    all.pan3204l = all.laserDiode = all.pan3204ll = all.smoother = true;
    all.dcdc = DcDc::V28;
    all.selfCpi = true;
    all.cpiLow = 0x11;
    all.cpiMid = 0x22;
    all.cpiHigh = 0x33;
    all.cpiUltraHigh = 0x44;
    all.doubleCountFlags = 0x0F;

    ParameterInputs codesWithoutSelfCpi = all;
    // Without self CPI, the CPI codes and double-count flags stay out of words 2 and 3. Word 1
    // keeps only its upper part, 0xD000.
    codesWithoutSelfCpi.selfCpi = false;

    ParameterInputs three;
    three.powerSaving = PowerSaving::WakeByButtons;
    three.stageCount = 3;
    three.defaultLevel = CpiLevel::MidLow;
    three.batteryIndex = 1;
    three.dcdc = DcDc::V25;

    ParameterInputs two;
    two.powerSaving = PowerSaving::Off;
    two.stageCount = 2;
    two.defaultLevel = CpiLevel::High;
    two.batteryIndex = 2;
    two.dcdc = DcDc::Default;

    const Case cases[] = {
        {"nothing checked", ParameterInputs{}, {0xC000, 0x0000, 0x0000, 0x0000}},
        {"every option", all, {0xFFAC, 0xD111, 0x2233, 0x440F}},
        {"codes are sent only with self CPI", codesWithoutSelfCpi, {0xFFAC, 0xD000, 0, 0}},
        {"three stages", three, {0xE140, 0x2400, 0, 0}},
        {"two stages", two, {0xC100, 0x0000, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameterWords(c.in), c.words) << c.what;
}

TEST(ComputedTexts, LabelsAndElapsedTime)
{
    struct Case {
        std::string got, want;
    };
    // Wake-up labels fit 0.4 ms per step plus 0.4 (3 gives 1.6, 19 gives 8). Sleep labels fall
    // 9.1418 ms per step from 2340.3008 at 0. elapsedText shows milliseconds as seconds with three
    // decimals.
    const Case cases[] = {
        {sleepPeriodLabel(56), "1828.36ms"},   {sleepPeriodLabel(0), "2340.3008ms"},
        {sleepPeriodLabel(200), "511.9408ms"}, {wakeupPeriodLabel(15), "6.4ms"},
        {wakeupPeriodLabel(3), "1.6ms"},       {wakeupPeriodLabel(19), "8ms"},
        {elapsedText(999), "0.999"},           {elapsedText(1000), "1.000"},
        {elapsedText(3045), "3.045"},          {elapsedText(12007), "12.007"},
        {elapsedText(0), "0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

} // namespace
