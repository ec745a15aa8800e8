// Devices that answer garbage, short reports or nothing, and a receiver pulled
// out in the middle of a sequence: every primitive ends, within its bounds, in a
// result or in -1 and CommandFailed, and never touches memory beyond the report.

#include "tests/devicelink/LinkFixture.h"

using testsupport::ConnectedLink;

namespace {

struct BadDevice {
    const char* name;
    sim::InterfaceBehaviour behaviour;
    std::uint16_t featureLength;
    bool answersAreValid; // whether anything it says can count as an answer
};

const BadDevice kBadDevices[] = {
    {"garbage", sim::InterfaceBehaviour::Garbage, 9, true},
    {"garbage in long reports", sim::InterfaceBehaviour::Garbage, 64, true},
    {"short reports", sim::InterfaceBehaviour::Firmware, 3, false},
    {"one-byte reports", sim::InterfaceBehaviour::Firmware, 1, false},
    {"gets fail", sim::InterfaceBehaviour::Silent, 9, false},
    {"every transfer fails", sim::InterfaceBehaviour::Refusing, 9, false},
};

// The receiver's IDs on a bad interface, connected as the detection would.
struct OnBadDevice : ConnectedLink {
    OnBadDevice(const BadDevice& d, const devicelink::LinkProfile& profile) : ConnectedLink(profile, config(d))
    {
        if (d.behaviour != sim::InterfaceBehaviour::Firmware) {
            sim::InterfaceSetup setup{sim::kReceiverVendorId, sim::kReceiverProductId, 0x0100, d.featureLength};
            setup.behaviour = d.behaviour;
            rx.plugOther(setup);
        }
        connected = connect();
    }
    // Short reports come from the receiver's own firmware; the others from a
    // foreign interface that carries the receiver's IDs.
    static sim::ReceiverConfig config(const BadDevice& d)
    {
        sim::ReceiverConfig c;
        c.plugged = d.behaviour == sim::InterfaceBehaviour::Firmware;
        c.featureLength = d.featureLength;
        return c;
    }
    bool connected = false;
};

TEST(BadDevices, EveryPrimitiveEndsWithinItsBounds)
{
    for (const devicelink::LinkProfile* profile : {&devicelink::kBindBuild, &devicelink::kStandardBuild}) {
        for (const BadDevice& d : kBadDevices) {
            OnBadDevice f{d, *profile};
            ASSERT_TRUE(f.connected) << d.name;
            auto& l = f.link;
            const int word = l.ReadEepromWord(4);
            const int rf = l.RfRead(0x24, 4);
            l.WriteEepromWord(4, 0x1234);
            l.WriteParameterWord(1, 0x0203);
            l.RfWrite(0x29, 0x01, 0x02);
            const bool access = l.RfAccess();
            l.RfEepromWrite(0x10, 0x20);
            EXPECT_GE(word, -1) << d.name;
            EXPECT_LE(word, 0xFFFF) << d.name;
            EXPECT_GE(rf, -1) << d.name;
            EXPECT_LE(rf, 0xFF) << d.name;
            if (!d.answersAreValid) {
                EXPECT_EQ(word, -1) << d.name;
                EXPECT_EQ(rf, -1) << d.name;
                EXPECT_FALSE(access) << d.name;
                EXPECT_EQ(l.CommandFailed, 1) << d.name;
            }
            // The longest legal path is the bind build's unacknowledged RF EEPROM
            // byte write: 25 passes of well under two seconds each.
            EXPECT_LT(f.clock.now(), 60'000u) << d.name;
        }
    }
}

TEST(BadDevices, AShortAnswerLeavesTheRestOfTheBufferAsItWas)
{
    OnBadDevice f{kBadDevices[2], devicelink::kBindBuild};
    devicelink::CommandReport report = devicelink::commandRequest(devicelink::Command::BindStatus);
    report[7] = 0x77;
    ASSERT_TRUE(f.link.setGetFeature(report));
    EXPECT_EQ(report[7], 0x77) << "a three-byte answer does not reach the status byte";
}

TEST(BadDevices, UnplugInTheMiddleOfASequenceFailsFastFromThenOn)
{
    ConnectedLink f;
    f.rx.faults().unplugBeforeTransfer = 5; // the 2nd word's read-back finds the receiver gone
    for (int word = 0; word < 4; ++word)
        f.link.WriteEepromWord(word, 0x0101);
    EXPECT_EQ(f.link.CommandFailed, 1);
    EXPECT_FALSE(f.rx.plugged());
    EXPECT_EQ(f.rx.firmware().eeprom[0], 0x0101);
    EXPECT_EQ(f.rx.firmware().eeprom[1], 0x0101);
    EXPECT_EQ(f.rx.firmware().eeprom[2], 0x0000);
    EXPECT_EQ(f.lines().size(), 4u) << "nothing reaches a receiver that is gone";
    EXPECT_EQ(f.link.RfRead(0x24, 0), -1);
    EXPECT_EQ(f.link.ReadEepromWord(0), -1);
}

} // namespace
