#pragma once
// The names of the game's screens: the name of each screen's root object (Zenn::MenuRoot), which is
// also the name of its layout file (content/resources/UI/Screens/<name>.json). Names repeat the
// class names, except "MenuDailyReward" (class MenuDailyRewards). Every screen derives from
// MenuBaseGame except MenuRateUs (MenuBase).
namespace ScreenNames {
inline constexpr const char* MenuDataDownload = "MenuDataDownload";  // the first screen, set on the manager
inline constexpr const char* MenuAppLoading = "MenuAppLoading";
inline constexpr const char* MenuMain = "MenuMain";
inline constexpr const char* MenuMissions = "MenuMissions";
inline constexpr const char* MenuSpecialOps = "MenuSpecialOps";
inline constexpr const char* MenuMissionObjectives = "MenuMissionObjectives";
inline constexpr const char* MenuScrambleObjectives = "MenuScrambleObjectives";
inline constexpr const char* MenuAircraftSelect = "MenuAircraftSelect";
inline constexpr const char* MenuUpgrades = "MenuUpgrades";
inline constexpr const char* MenuFlightMode = "MenuFlightMode";
inline constexpr const char* MenuControlStyle = "MenuControlStyle";
inline constexpr const char* MenuLoadMission = "MenuLoadMission";
inline constexpr const char* MenuPreMission = "MenuPreMission";
inline constexpr const char* MenuMissionCleanup = "MenuMissionCleanup";
inline constexpr const char* MenuGameRunning = "MenuGameRunning";
inline constexpr const char* MenuPause = "MenuPause";
inline constexpr const char* MenuFail = "MenuFail";
inline constexpr const char* MenuMissionResults = "MenuMissionResults";
inline constexpr const char* MenuRankUp = "MenuRankUp";
inline constexpr const char* MenuScrambleAward = "MenuScrambleAward";
inline constexpr const char* MenuScrambleResults = "MenuScrambleResults";
inline constexpr const char* MenuScramble = "MenuScramble";
inline constexpr const char* MenuSupplyDrop = "MenuSupplyDrop";
inline constexpr const char* MenuDailyReward = "MenuDailyReward";  // class MenuDailyRewards
inline constexpr const char* MenuAdReward = "MenuAdReward";        // the prize wheel
inline constexpr const char* MenuAds = "MenuAds";
inline constexpr const char* MenuRateUs = "MenuRateUs";
inline constexpr const char* MenuOptions = "MenuOptions";
inline constexpr const char* MenuSyncDatabases = "MenuSyncDatabases";
inline constexpr const char* MenuSyncProfConfirm = "MenuSyncProfConfirm";
inline constexpr const char* MenuMedals = "MenuMedals";
inline constexpr const char* MenuAchievementAward =
    "MenuAchievementAward";  // overlay, opened outside the stack
inline constexpr const char* MenuDialogNotification = "MenuDialogNotification";
}  // namespace ScreenNames
