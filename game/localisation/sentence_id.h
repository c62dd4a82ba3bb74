#pragma once
// Sentence indices of the translation table (resources/Languages/GameMessages.txt) that screens use.
// Each line of the table starts with the key named here; keep the two in step when adding lines.

namespace game::SentenceId {

inline constexpr int MODE_OTHER = 0;
inline constexpr int TITLE = 1;
inline constexpr int LOADING = 2;
inline constexpr int ADS_READY = 3;
inline constexpr int MENU_QUICK_RACE = 4;
inline constexpr int MENU_GARAGE = 5;
inline constexpr int MENU_SEASON = 6;
inline constexpr int MENU_OPTIONS = 7;
// 8 is a spare line (every menu button opens its own screen now); it keeps its place so that the
// numbered sentences after it (mode texts, upgrade and level-up messages) keep theirs.
inline constexpr int MENU_LEVEL = 9;
inline constexpr int MENU_GAS = 10;
inline constexpr int POLE_TITLE = 11;
inline constexpr int POLE_TEXT = 12;
inline constexpr int POLE_VIDEO = 13;
inline constexpr int POLE_CLOSE = 14;
inline constexpr int NO_VIDEO = 15;
inline constexpr int RESULTS_CONTINUE = 16;
inline constexpr int RESULTS_ADVICE = 17;
inline constexpr int CLOSE = 18;
inline constexpr int UPGRADE_LEVEL = 19;
inline constexpr int UPGRADE_DONE = 20;
inline constexpr int MODE_CIRCUIT = 21;
inline constexpr int MODE_LAP_KNOCKOUT = 22;
inline constexpr int MODE_SPEED_TRAP = 23;
inline constexpr int MODE_CHECKPOINTS = 24;
inline constexpr int MODE_ELIMINATION = 25;
inline constexpr int COINS = 26;
inline constexpr int GEMS = 27;
inline constexpr int EXPERIENCE = 28;
inline constexpr int POSITION = 29;
inline constexpr int RESULTS_0_STARS = 30;
inline constexpr int RESULTS_1_STAR = 31;
inline constexpr int RESULTS_2_STARS = 32;
inline constexpr int RESULTS_3_STARS = 33;
inline constexpr int POPUP_COINS = 34;
inline constexpr int POPUP_GEMS = 35;
inline constexpr int POPUP_GAS = 36;
inline constexpr int RESULTS_TITLE = 37;
inline constexpr int REWARD = 38;
inline constexpr int LEVEL_UP_1 = 39;
inline constexpr int LEVEL_UP_2 = 40;
inline constexpr int LEVEL_UP_3 = 41;
inline constexpr int LEVEL_UP_4 = 42;
inline constexpr int LEVEL_UP_5 = 43;
inline constexpr int LEVEL_UP_6 = 44;
inline constexpr int LEVEL_UP_7 = 45;
inline constexpr int LEVEL_UP_8 = 46;
inline constexpr int RACE_PAUSED = 47;
inline constexpr int RACE_RESUME = 48;
inline constexpr int RACE_MENU = 49;
inline constexpr int RACE_RETRY = 50;
inline constexpr int RACE_FAILED = 51;
inline constexpr int RACE_LAP = 52;
inline constexpr int RACE_POSITION = 53;
inline constexpr int RACE_TIME = 54;
inline constexpr int RACE_BEST_LAP = 55;
inline constexpr int RACE_GO = 56;
inline constexpr int RACE_PENALTY = 57;
inline constexpr int RACE_FINAL_LAP = 58;
inline constexpr int RACE_WRONG_WAY = 59;
// 66 to 78 are spare lines: the privacy texts live in game/ads/consent_texts, so that a first start
// without a table still asks its question. They keep their places for the sentences after them.
inline constexpr int ADS_LOADING_TITLE = 79;
inline constexpr int ADS_LOADING_MESSAGE = 80;
inline constexpr int ADVERT_TITLE = 142;
inline constexpr int ADVERT_SKIP = 143;
inline constexpr int ADVERT_WATCH_TO_END = 144;
inline constexpr int ADVERT_BANNER = 145;
inline constexpr int BOOST_TITLE = 146;
inline constexpr int BOOST_TEXT = 147;
inline constexpr int BOOST_ON = 148;
inline constexpr int DOUBLE_TITLE = 149;
inline constexpr int CONSENT_PLEASE_WAIT = 150;

// The options screen, its switches and the game-services lists.
inline constexpr int SWITCH_ON = 81;
inline constexpr int SWITCH_OFF = 82;
inline constexpr int OPTIONS_TITLE = 83;
inline constexpr int OPTIONS_MUSIC = 84;
inline constexpr int OPTIONS_FX = 85;
inline constexpr int OPTIONS_STEER_ASSIST = 86;
inline constexpr int OPTIONS_CONTROLS = 87;
inline constexpr int OPTIONS_LANGUAGE = 88;
inline constexpr int OPTIONS_CONSENT = 89;
inline constexpr int OPTIONS_PRIVACY = 90;
inline constexpr int OPTIONS_SIGN_IN = 91;
inline constexpr int OPTIONS_SIGN_OUT = 92;
inline constexpr int OPTIONS_ACHIEVEMENTS = 93;
inline constexpr int OPTIONS_LEADERBOARD = 94;
inline constexpr int OPTIONS_MORE_GAMES = 95;
inline constexpr int OPTIONS_BACK = 96;
inline constexpr int OPTIONS_SOUND = 97;
inline constexpr int OPTIONS_DRIVING = 98;
inline constexpr int OPTIONS_ACCOUNT = 99;
inline constexpr int OPTIONS_ASSIST_AMOUNT = 100;
inline constexpr int OPTIONS_TILT_SENSITIVITY = 101;
inline constexpr int CONTROL_TILT = 102;
inline constexpr int CONTROL_TOUCH = 103;
inline constexpr int CONTROL_JOYSTICK = 104;
inline constexpr int CONTROL_TILT_TEXT = 105;
inline constexpr int CONTROL_TOUCH_TEXT = 106;
inline constexpr int CONTROL_JOYSTICK_TEXT = 107;
inline constexpr int LANGUAGE_NAME = 108;
inline constexpr int SERVICES_LOCKED = 109;
inline constexpr int SERVICES_UNLOCKED = 110;
inline constexpr int SERVICES_BEST = 111;
inline constexpr int SERVICES_NOTHING_YET = 112;
inline constexpr int ACHIEVEMENT_FIRSTCAR = 113;
inline constexpr int ACHIEVEMENT_FIRSTWIN = 114;
inline constexpr int ACHIEVEMENT_FIRSTSEASON = 115;
inline constexpr int ACHIEVEMENT_ALLSTARS = 116;
inline constexpr int LEADERBOARD_STARS = 117;
inline constexpr int SEASON_PLAY = 182;
inline constexpr int SEASON_TARGETS = 183;
inline constexpr int SEASON_BEST = 184;
inline constexpr int SEASON_CHOOSE = 185;
inline constexpr int STORY_TITLE = 186;
inline constexpr int STORY_SEASON = 187;
inline constexpr int STORY_FINAL = 188;

// Rating, survey, version notes and the developer panel.
inline constexpr int RATE_TITLE = 164;
inline constexpr int RATE_TEXT = 165;
inline constexpr int RATE_BUTTON = 166;
inline constexpr int RATE_LATER = 167;
inline constexpr int SURVEY_QUESTION = 168;
inline constexpr int SURVEY_YES = 169;
inline constexpr int SURVEY_NO = 170;
inline constexpr int SURVEY_THANKS = 171;
inline constexpr int SURVEY_ADVICE = 172;
inline constexpr int VERSION_TITLE = 173;
inline constexpr int VERSION_NOTES = 174;
inline constexpr int DEV_TITLE = 175;
inline constexpr int DEV_HACK = 176;
inline constexpr int DEV_SUPER = 177;
inline constexpr int DEV_NEXT_TRACK = 178;
inline constexpr int DEV_DELETE_PREFS = 179;
inline constexpr int DEV_SCREENSHOT = 180;
inline constexpr int DEV_BUTTON = 181;

// The race modes' descriptions follow the mode enumeration, Circuit first.
inline constexpr int FIRST_MODE_DESCRIPTION = MODE_CIRCUIT;
// Level-up messages: one of LEVEL_UP_1 ... LEVEL_UP_8 is drawn at random.
inline constexpr int FIRST_LEVEL_UP = LEVEL_UP_1;
inline constexpr int LAST_LEVEL_UP = LEVEL_UP_8;

// The race screen's failure panel: a title and a sentence for each way out of a race.
inline constexpr int RACE_ELIMINATED = 60;
inline constexpr int RACE_ELIMINATED_TEXT = 61;
inline constexpr int RACE_KNOCKED_OUT = 62;
inline constexpr int RACE_KNOCKED_OUT_TEXT = 63;
inline constexpr int RACE_TIMED_OUT = 64;
inline constexpr int RACE_TIMED_OUT_TEXT = 65;

// The garage, its upgrades and the coin and gas offers.
inline constexpr int GARAGE_TITLE = 118;
inline constexpr int GARAGE_SPEED = 119;
inline constexpr int GARAGE_BRAKES = 120;
inline constexpr int GARAGE_ACCEL = 121;
inline constexpr int GARAGE_SELECT = 122;
inline constexpr int GARAGE_SELECTED = 123;
inline constexpr int GARAGE_LOCKED = 124;
inline constexpr int GARAGE_UNLOCK_VIDEO = 125;
inline constexpr int GARAGE_UNLOCK_VIDEOS = 126;
inline constexpr int GARAGE_UPGRADE = 127;
inline constexpr int GARAGE_START_UPGRADE = 128;
inline constexpr int GARAGE_FINISH_NOW = 129;
inline constexpr int GARAGE_BACK = 130;
inline constexpr int GARAGE_UPGRADE_TIME = 131;
inline constexpr int GARAGE_UPGRADE_PRICE = 132;
inline constexpr int GARAGE_UPGRADE_RUNNING = 133;
inline constexpr int GARAGE_SHOP_TITLE = 134;
inline constexpr int GARAGE_SHOP_BUY = 135;
inline constexpr int FREE_COINS_TITLE = 136;
inline constexpr int FREE_COINS_VIDEO = 137;
inline constexpr int FREE_COINS_GIFT = 138;
inline constexpr int FREE_COINS_NEXT = 139;
inline constexpr int MORE_COINS_VIDEO = 140;
inline constexpr int MORE_GAS_VIDEO = 141;
// The race as the player reads it: the player's name in the standings, race messages ("VAR" is the
// racer's name), the mode read-outs of the race screen and the results' finishing order.
inline constexpr int RACE_YOU = 151;
inline constexpr int RACE_NEW_BEST = 152;
inline constexpr int RACE_OUT_KNOCKED = 153;
inline constexpr int RACE_OUT_ELIMINATED = 154;
inline constexpr int RACE_OUT_TIMED = 155;
inline constexpr int RACE_NEXT_OUT = 156;
inline constexpr int RACE_TIME_LEFT = 157;
inline constexpr int RACE_LAST_PLACE_WARNING = 158;
inline constexpr int RACE_LAPS_LEFT = 159;
inline constexpr int RACE_TRAP_TOTAL = 160;
inline constexpr int RACE_IN_DANGER = 161;
inline constexpr int RESULTS_ORDER = 162;
inline constexpr int RESULTS_BEST_LAP = 163;
// The brake-zone prompt: the button's caption, and the outcome of a window.
inline constexpr int QTE_BRAKE = 189;
inline constexpr int QTE_GOOD_BRAKE = 190;
inline constexpr int QTE_MISSED_BRAKE = 191;

// The menu tutorial: its two explanation panels, the buy panel of the garage, the next button, and the
// hint beside each button a mask leaves uncovered.
inline constexpr int TUTORIAL_WELCOME = 192;
inline constexpr int TUTORIAL_GIFT = 193;
inline constexpr int TUTORIAL_BUY = 194;
inline constexpr int TUTORIAL_NEXT = 195;
inline constexpr int TUTORIAL_TAP_RACE = 196;
inline constexpr int TUTORIAL_TAP_GARAGE = 197;
inline constexpr int TUTORIAL_TAP_BUY = 198;
inline constexpr int TUTORIAL_TAP_BACK = 199;
inline constexpr int TUTORIAL_TAP_SEASON = 200;

// The touch-controls tutorial: its hint panel, the hints of the track's zones, the labels of the
// tutorial layout and the notice of the controls screen.
inline constexpr int TUTORIAL_TITLE = 201;
inline constexpr int TUTORIAL_GOT_IT = 202;
inline constexpr int CONTROL_HINT_STEER_BOTH = 203;
inline constexpr int CONTROL_HINT_STEER_RIGHT = 204;
inline constexpr int CONTROL_HINT_STEER_LEFT = 205;
inline constexpr int CONTROL_HINT_BRAKE_RIGHT = 206;
inline constexpr int CONTROL_HINT_BRAKE_LEFT = 207;
inline constexpr int CONTROL_HINT_BRAKE_BOTH = 208;
inline constexpr int TOUCH_LEFT = 209;
inline constexpr int TOUCH_RIGHT = 210;
inline constexpr int TOUCH_BRAKE = 211;
inline constexpr int TOUCH_HERE = 212;
inline constexpr int CONTROL_NOTICE = 213;
inline constexpr int FREE_COINS_COME_BACK = 214;
inline constexpr int FREE_COINS_ANOTHER_VIDEO = 215;
inline constexpr int RACE_RESTART = 216;
inline constexpr int RESULTS_NEXT_STAGE = 217;
// {0}: the place that earns three stars, when that is not first.
inline constexpr int RESULTS_ADVICE_PLACE = 218;
inline constexpr int RACE_OUT = 219;
inline constexpr int RACE_TRACK_BEST = 220;
inline constexpr int RACE_KMH = 221;
inline constexpr int UPGRADE_ALREADY_RUNNING = 222;
inline constexpr int SAVE_REFUSED = 223;
// The tutorial's gift after a first race off the podium.
inline constexpr int TUTORIAL_GIFT_BEHIND = 224;
// The shop pop-ups opened from the wallet, by a player who is not short.
inline constexpr int POPUP_COINS_PLAIN = 225;
inline constexpr int POPUP_GEMS_PLAIN = 226;
inline constexpr int POPUP_GAS_PLAIN = 227;
// The card of the controls before a new player's first race, one text per kind of device.
inline constexpr int CONTROLS_CARD_TITLE = 228;
inline constexpr int CONTROLS_CARD_KEYBOARD = 229;
inline constexpr int CONTROLS_CARD_GAMEPAD = 230;
inline constexpr int CONTROLS_CARD_TOUCH = 231;
inline constexpr int TIME_TRIAL = 232;
inline constexpr int TIME_TRIAL_GHOST = 233;
inline constexpr int TIME_TRIAL_LAST_LAP = 234;
inline constexpr int TIME_TRIAL_GHOST_LAP = 235;
inline constexpr int TIME_TRIAL_NEW_GHOST = 236;
inline constexpr int OPTIONS_GHOST = 237;
inline constexpr int CAR_CANNOT_RACE = 238;
inline constexpr int TIME_TRIAL_TRACK = 239;
inline constexpr int TIME_TRIAL_CAR = 240;

}  // namespace game::SentenceId
