/*
 * Carries out Set TX for one receiver. It reads the window's settings, sends the four parameter
 * words, stages each setting's words into the shared EEPROM image, writes the staged words, then
 * has the window reload parameters twice. The link, the staging area and the window are held by
 * reference. Failures come back as a result text and are never thrown. The link's CommandFailed
 * flag records whether any command of the run failed.
 */
#include "console/SetTxRun.h"

#include "platform/Clock.h"

namespace console {

SetTxRun::SetTxRun(devicelink::DeviceLink& link, RxStaging& staging, ProductionWindow& window)
    : link_(link), staging_(staging), window_(window)
{
}

void SetTxRun::recomputeSelfCpi(ProductSettings& settings)
{
    // The handlers change the window's own settings, so they are read back into the caller's copy;
    // without this the copy would still hold the codes from before the recompute.
    window_.runSelfCpiHandlers();
    settings = window_.productSettings();
}

void SetTxRun::stageVendorAndProductId(const ProductSettings& s)
{
    // Both IDs must be absent to take this branch, because run() has already refused a pair where
    // only one is given.
    if (s.vendorId <= 0 && s.productId <= 0) {
        // No ID of its own: the receiver keeps its built-in ones (words of 0).
        for (int word : {rxword::VendorIdHigh, rxword::VendorIdLow, rxword::ProductIdHigh,
                         rxword::ProductIdLow})
            staging_.image().set(word, 0);
        window_.clearVidPidFields();
        return;
    }
    // Each ID is split into high and low byte by the casts, which keep the low 8 bits: 0x1A2B
    // gives 0x1A and 0x2B.
    window_.showIdBytes(static_cast<std::uint8_t>(s.vendorId >> 8), static_cast<std::uint8_t>(s.vendorId),
                        static_cast<std::uint8_t>(s.productId >> 8), static_cast<std::uint8_t>(s.productId));
    staging_.writeVendorId(s.vendorId);
    staging_.writeProductId(s.productId);
}

bool SetTxRun::flush()
{
    const auto& entries = staging_.image().entries();
    // Walking the indexes 0 to 63 in order is what makes the writes ascending.
    for (int word = 0; word < RxEepromWords; ++word) {
        const std::int32_t entry = entries[static_cast<std::size_t>(word)];
        if (entry == EepromImage::NotWritten)
            continue;
        // Only this word's own failure counts here; an earlier one stays noted.
        const std::uint8_t failedBefore = link_.CommandFailed;
        link_.CommandFailed = 0;
        link_.WriteEepromWord(word, static_cast<std::uint16_t>(entry));
        const bool failed = link_.CommandFailed != 0;
        // OR-ing the saved value back keeps a failure noted earlier in this run, such as one from
        // a parameter word write, for run()'s final check.
        link_.CommandFailed = static_cast<std::uint8_t>(failedBefore | link_.CommandFailed);
        // A receiver that lost one word (or stopped answering) gets no more
        // writes and no reload of a half-written image.
        if (failed)
            return false;
    }
    return true;
}

std::optional<std::string> SetTxRun::run()
{
    // Cleared first so the final check reflects only the commands of this run.
    link_.CommandFailed = 0;
    ProductSettings s = window_.productSettings();
    // A half-typed pair would otherwise be written as zeros, silently.
    if ((s.vendorId <= 0) != (s.productId <= 0))
        return std::string(HalfIdResultText);

    // Clearing marks every word NotWritten, so flush writes only the words staged below.
    staging_.image().clear();
    if (s.parameters.selfCpi)
        recomputeSelfCpi(s);
    // Computed after the self-CPI recompute, so the words carry the fresh codes and flags.
    const auto words = parameterWords(s.parameters);
    for (int i = 0; i < static_cast<int>(words.size()); ++i)
        link_.WriteParameterWord(i, words[static_cast<std::size_t>(i)]);

    staging_.receiverType(s.mouseOnly);
    window_.showReceiverType(s.mouseOnly);
    staging_.customKeyChange(0, s.customKey1Index);
    staging_.customKeyChange(1, s.customKey2Index);
    staging_.powerOnBind(s.powerOnBind);
    stageVendorAndProductId(s);
    staging_.stageFnKeys(s.fn);
    staging_.stageProductName(s.productName);
    staging_.stageSuspendPeriods(s.sleepPeriod, s.wakeupPeriod);
    if (!flush())
        return std::string(FailedText);

    platform::processMessages();
    window_.reloadParameters();
    platform::sleepMs(ReloadPauseMs);
    window_.reloadParameters();
    platform::sleepMs(ReloadPauseMs);
    platform::processMessages();

    // Any failure noted since the start of run turns the result into FailedText, including
    // parameter word writes that were not checked one by one.
    if (link_.CommandFailed != 0)
        return std::string(FailedText);
    return std::nullopt;
}

} // namespace console
