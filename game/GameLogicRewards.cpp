// The controller's reward clocks and ad decisions: the daily reward (a five-day cycle on the
// device's local calendar), the ad-for-gold timer, the interstitial decision of the mission lists
// and the rate-us request. Dates are the device's local date and time, stored in the profile as
// texts (Profile::FormatDateTime); instants come from the device clock, so a local midnight is
// found in the device's time zone, daylight-saving changes included.
#include <chrono>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/math/Random.hpp"
#include "engine/platform/LocalClock.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "game/services/GameServices.hpp"

using engine::Log;

namespace {

engine::UtcTime ToUtc(GameLogic::DeviceTime when) {
    // Anything finer than a millisecond is dropped here, since the zone conversions work on
    // UtcTime.
    return std::chrono::time_point_cast<std::chrono::milliseconds>(when);
}

engine::LocalDateTime LocalOf(GameLogic::DeviceTime when) {
    return engine::DeviceClock::Zone().ToLocal(ToUtc(when));
}

Profile::DateTime ToProfileDate(const engine::LocalDateTime& local) {
    // Fractions of a second are lost here, so a stored date can lie up to a second before the real
    // moment; CheckAdForGoldTime allows for that.
    return Profile::DateTime{local.year, local.month, local.day, local.hour, local.minute, local.second};
}

engine::LocalDateTime ToLocalDate(const Profile::DateTime& date) {
    engine::LocalDateTime local;
    local.year = date.year;
    local.month = date.month;
    local.day = date.day;
    local.hour = date.hour;
    local.minute = date.minute;
    local.second = date.second;
    return local;
}

// The instant of a stored local date in the device's zone.
engine::UtcTime InstantOf(const Profile::DateTime& date) {
    return engine::DeviceClock::Zone().FromLocal(ToLocalDate(date));
}

// Midnight of the stored date plus days, as a stored date text.
std::string MidnightPlusDays(const Profile::DateTime& date, int days) {
    // Counts calendar days, not blocks of 24 hours: 10 March 17:30 plus 1 gives 11 March 00:00,
    // whatever the clocks do that night.
    return Profile::FormatDateTime(ToProfileDate(ToLocalDate(date).Midnight().PlusDays(days)));
}

}  // namespace

GameLogic::DeviceTime GameLogic::GetDeviceTime() {
    return GameServices::GetDeviceTime();
}

GameLogic::DeviceTime GameLogic::CalcDateTime(int64_t milliseconds) {
    // Counts from the clock's epoch: 0 gives the epoch itself, 1500 a moment one and a half
    // seconds later.
    return DeviceTime{} + std::chrono::milliseconds{milliseconds};
}

void GameLogic::CheckDailyReward() {
    // Decides whether a reward is due and which day of the cycle it is, and leaves the day in
    // mNeedAward; GotDailyReward clears it and stores the date. A reward still waiting must not be
    // counted again, so the check stops here until then.
    if (mNeedAward > 0) return;
    Profile& profile = *mProfile;
    Profile::DateTime last;
    if (profile.mLastBonusDate.empty() || !Profile::ParseDateTime(profile.mLastBonusDate, last)) {
        if (profile.mLastBonusDate.empty())
            Log::Info("No previous date saved, give award for first time play");
        else
            Log::Warning("GameLogic: the last daily reward date '" + profile.mLastBonusDate +
                         "' does not read; the cycle starts again");
        // A first start and an unreadable date both begin the cycle at day 1.
        profile.mDailyBonuses = 1;
        mNeedAward = 1;
        return;
    }
    const engine::UtcTime now = ToUtc(GetDeviceTime());
    // With a last reward on 10 March, next is 11 March 00:00 and reset is 12 March 00:00. The days
    // are added to the local date before the conversion to an instant, so a day of 23 or 25 hours
    // still ends at midnight.
    const engine::LocalDateTime lastDay = ToLocalDate(last).Midnight();
    const engine::UtcTime next = engine::DeviceClock::Zone().FromLocal(lastDay.PlusDays(1));
    const engine::UtcTime reset = engine::DeviceClock::Zone().FromLocal(lastDay.PlusDays(2));
    // Inside the one-day window the cycle moves on: after day 2 comes day 3. From the reset
    // instant onward a day was missed, and the next branch starts again at 1. A stored date that
    // lies ahead of the clock gives nothing.
    if (now > next && now < reset) {
        int32_t day = profile.mDailyBonuses + 1;
        // Wraps to day 1 after the last day, and also catches a stored count that is zero or
        // negative.
        if (day > MAX_DAILY_REWARDS || day < 1) day = 1;
        profile.mDailyBonuses = day;
        mNeedAward = day;
    } else if (now > next) {
        profile.mDailyBonuses = 1;
        mNeedAward = 1;
    } else {
        Log::Debug("Not enough time has passed");
        return;
    }
    Log::Info("A day has passed, give another reward!");
}

void GameLogic::GotDailyReward() {
    mNeedAward = 0;
    // Midnight is stored, not the moment of collecting, so a reward taken at 23:50 doesn't push
    // the next one past the coming midnight. The save here also writes the day count that
    // CheckDailyReward changed without saving.
    mProfile->SetLastBonusDate(ToProfileDate(LocalOf(GetDeviceTime()).Midnight()));
    SaveProfile(true);
}

// Builds a readable status and changes nothing. Its next and reset dates follow the same one-day
// and two-day rule as CheckDailyReward.
std::string GameLogic::DailyRewardString() {
    const Profile& profile = *mProfile;
    std::string text =
        "Device Date (now): " + Profile::FormatDateTime(ToProfileDate(LocalOf(GetDeviceTime())));
    const std::string showing = mNeedAward > 0 ? "Yes" : "No";
    Profile::DateTime last;
    // An empty date and an unreadable one are both shown as Empty; the log line of
    // CheckDailyReward tells them apart.
    if (!Profile::ParseDateTime(profile.mLastBonusDate, last)) {
        text += "\nLast Bonus Date: Empty\nNext Bonus Date: Empty\nIs Going to Show Reward: " + showing;
    } else {
        text += "\nLast Bonus Date: " + profile.mLastBonusDate;
        text += "\nNext Bonus Date: " + MidnightPlusDays(last, 1);
        text += "\nReset Bonus Date: " + MidnightPlusDays(last, 2);
        text += "\nIs Going to Show Reward: " + showing;
    }
    text += "\nCurrent Reward Day: " + std::to_string(profile.mDailyBonuses);
    return text;
}

bool GameLogic::CheckAdForGoldTime() {
    const Profile& profile = *mProfile;
    // No date means that no ad reward has been taken yet, so the ad is offered at once.
    if (profile.mLastAdForGold.empty()) return true;
    Profile::DateTime last;
    if (!Profile::ParseDateTime(profile.mLastAdForGold, last)) {
        Log::Warning("GameLogic: the last ad-for-gold date '" + profile.mLastAdForGold +
                     "' does not read; the ad is allowed");
        return true;
    }
    // Whole seconds on both sides (the stored date has no fractions), so the interval never ends early.
    const auto now = std::chrono::floor<std::chrono::seconds>(ToUtc(GetDeviceTime()));
    // Example: a reward at 12:00:00 with mAdRewardTime 60 is due at 12:01:00. At 12:01:00.9 the
    // floored time only equals that, so the answer is still no; from 12:01:01 it is yes.
    const auto due = InstantOf(last) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::duration<double>(mAdRewardTime));
    return now > due;
}

void GameLogic::GotAdForGoldReward() {
    // Keeps the time of day, unlike the daily reward, because the interval runs from the moment of
    // the reward and not from midnight.
    mProfile->SetLastAdForGold(ToProfileDate(LocalOf(GetDeviceTime())));
    SaveProfile(true);
}

bool GameLogic::CheckForAds() {
    const Profile& profile = *mProfile;
    // Each condition logs its value and ends the decision when it fails, so the last log line
    // shows what held the ad back. This one needs at least two completed missions.
    const bool played = profile.mMissionsStarted != 0 && profile.mMissionsCompleted > 1;
    Log::Debug("CheckForAds: missions started " + std::to_string(profile.mMissionsStarted) + ", completed " +
               std::to_string(profile.mMissionsCompleted) + (played ? " (enough)" : " (too few)"));
    if (!played) return false;
    Log::Debug(std::string("CheckForAds: mission started since the last ad: ") +
               (mHasStartedMissionForAd ? "yes" : "no"));
    if (!mHasStartedMissionForAd) return false;
    const bool memory = EnoughMemForAds();
    Log::Debug(std::string("CheckForAds: enough memory: ") + (memory ? "yes" : "no"));
    if (!memory) return false;
    const bool noAds = profile.HasPurchasable(NO_ADS_UUID);
    Log::Debug(std::string("CheckForAds: ads bought off: ") + (noAds ? "yes" : "no"));
    if (noAds) return false;
    AdManager2* ads = AdManager2::Instance();
    // Without an ad manager this is false, so no ad is reported as due.
    const bool waited = ads && ads->HasEnoughTimePassedSinceLastAd(mAdMinTime);
    Log::Debug(std::string("CheckForAds: time since the last ad: ") +
               (waited ? "enough" : "too short or no ads"));
    if (!waited) return false;
    // Drawn only once all the conditions above have passed. The roll has to reach mAdFrequency: at
    // 30, a roll of 29 gives no and a roll of 30 gives yes, so a higher value makes the ad rarer.
    const int roll = engine::Random::Range(0, 100);
    Log::Debug("CheckForAds: frequency " + std::to_string(mAdFrequency) + ", roll " + std::to_string(roll));
    return mAdFrequency <= static_cast<float>(roll);
}

bool GameLogic::NeedShowRateUs() const {
    // Both flags have to hold: the one in the profile, which an answer switches off for good, and
    // the controller's own request.
    return mProfile->mCanShowRateUs && mRequestShowRateUs;
}

void GameLogic::OnRateResponse(const engine::Message& msg) {
    const MsgRateResponse* answer = msg.As<MsgRateResponse>();
    if (!answer) {
        Log::Warning("GameLogic: a rate-us answer came without its value; nothing changes");
        return;
    }
    // Only a clear yes or no ends the asking, and it is saved so that it outlasts the session. Any
    // other answer leaves mCanShowRateUs alone, so the question can come up again.
    if (answer->mResposne == MsgRateResponse::RESPONSE::R_DECLINED ||
        answer->mResposne == MsgRateResponse::RESPONSE::R_ACCEPTED) {
        mProfile->mCanShowRateUs = false;
        SaveProfile(true);
    }
}
