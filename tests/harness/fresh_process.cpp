#include "harness/fresh_process.h"
#include "coop/coop.h"
#include "desktop/host/host.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "sdk/adkit/adkit.h"
#include "sdk/jni/host_methods.h"
#include "engine/director.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/hello_world.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "play/play.h"
#include "stages/stage_state.h"
#include "core/combat_needs.h"
#include "core/world_needs.h"
#include "progress/progress_needs.h"
#include "screens/inventory_widgets.h"
#include <algorithm>
#include <iterator>

// Every node pointer the scene's build sets: it went with the scene.
static void forgetSceneNodes() {
    txtBossBar = nullptr; txtSkillName = nullptr; txtSkillDescription = nullptr; layerInvStore = nullptr;
    btnOKInventory = nullptr; btnBackInventory = nullptr; txtInvCoin = nullptr; txtInvContinue = nullptr;
    imgInvChar = nullptr; txtInvHP = nullptr; txtInvLv = nullptr; imgInfoHead = nullptr; imgElement = nullptr;
    iconCoinPrice = nullptr; txtItemName = nullptr; txtItemPrice = nullptr; btnSell = nullptr;
    btnBuyItem = nullptr; btnPrevItem = nullptr; btnNextItem = nullptr; txtInvPage = nullptr;
    imgInvCmd = nullptr; txtSkillNeed = nullptr; imgInvFrank = nullptr; imgSpecialBG = nullptr;
    imgSpecialOffer = nullptr; btnOfferwall = nullptr; layerRoot = nullptr; layerWorldMap = nullptr;
    layerWorldMapMain = nullptr; layerTitle = nullptr; layerLogin = nullptr; layerLobby = nullptr;
    layerMapSelect = nullptr; layerKeyboard = nullptr; layerTitleNew = nullptr; layerGameNew = nullptr;
    layerGallery = nullptr; layerSettings = nullptr; layerHelp = nullptr; layerGalleryContent = nullptr;
    layerEquip = nullptr; layerShop = nullptr; layerGame = nullptr; layerCutScene = nullptr; layerEnd = nullptr;
    layerErrorMsg = nullptr; layerSky = nullptr; layerBG = nullptr; layerMain = nullptr; layerFront = nullptr;
    layerGameUI = nullptr; layerBetting = nullptr; layerReady = nullptr; layerRules = nullptr;
    layerFailed = nullptr; layerSelect = nullptr; layerPause = nullptr; layerMsgBox = nullptr;
    layerLoading = nullptr; layerInvite = nullptr; layerInventory = nullptr; layerInvBag = nullptr;
    layerInvSkills = nullptr; layerInvShop = nullptr; layerInvChar = nullptr; layerInvItem = nullptr;
    layerInvItemStats = nullptr; layerLvUp = nullptr; btnInvite = nullptr; msgBoxMask = nullptr;
    msgBoxImg = nullptr; btnMsgBox = nullptr; btnMsgBoxCancel = nullptr; txtMsgBox = nullptr;
    errorMsgBoxRBD = nullptr; btnOKMsgRBD = nullptr; btnCancelRBD = nullptr; errorMsgRBD = nullptr;
    loadingImg = nullptr; btnRetry = nullptr; btnRetryCancel = nullptr; loadingTxt = nullptr;
    retryTxt = nullptr; btnPause = nullptr; btnMoveBG = nullptr; btnMove = nullptr; btnC = nullptr;
    btnA = nullptr; btnB = nullptr; btnAB = nullptr; btnChargeC = nullptr; btnChargeA = nullptr;
    btnChargeB = nullptr; txtGuess = nullptr; txtBettingStart = nullptr; txtBetResult = nullptr;
    imgBetResult = nullptr; txtGameCoin = nullptr; txtStageClear = nullptr; fxBtnB = nullptr; fxBtnC = nullptr;
    fxBtnAB = nullptr; fxBtnPlus = nullptr; txtRunningMsg = nullptr; imgMaskWhite = nullptr;
    imgMaskWhiteAll = nullptr; txtStageBegin = nullptr; txtStageBegin2 = nullptr; imgContinue = nullptr;
    btnContinue = nullptr; btnVideoAd = nullptr; btnNoContinue = nullptr; txtContinue = nullptr;
    txtLv = nullptr; imgLvUp1 = nullptr; imgLvUp2 = nullptr; txtLvUp = nullptr; btnNPCTalk = nullptr;
    imgTalkBG = nullptr; btnOKTitle = nullptr; errorMsgTitle = nullptr; btnOKMsg = nullptr; errorMsg = nullptr;
    errorMsgBox = nullptr; btnLogin = nullptr; btnLogout = nullptr; btnSwap = nullptr; btnASettings = nullptr;
    btnBSettings = nullptr; imgTitle = nullptr; btnSettings = nullptr; btnHelp = nullptr; btnGallery = nullptr;
    btnStart = nullptr; btnOnline = nullptr; imgTitleCredit = nullptr; uuid = nullptr; btnBackSelect = nullptr;
    btnHelpSelect = nullptr; btnBuySelect = nullptr; btnStartSelect = nullptr; imgCharSelect = nullptr;
    imgCoinSelect = nullptr; txtCoinSelect = nullptr; txtCostSelect = nullptr; imgHelpChar = nullptr;
    btnBackWorldmap = nullptr; btnStartWorldMap = nullptr; imgWorldMapDescription = nullptr;
    imgWorldMapThumb = nullptr; imgMapBoom = nullptr; txtMapTitle = nullptr; txtMapDescription = nullptr;
    btnBVB = nullptr; btnEnd = nullptr; imgMapShadow = nullptr; imgMapPlayer = nullptr; imgMapDot = nullptr;
    btnBackHelp = nullptr; btnBackSettings = nullptr; btnMoreGamesSettings = nullptr; btnBrenlow = nullptr;
    btnSlider = nullptr; btnSize = nullptr; btnBGM = nullptr; btnSFX = nullptr; imgScene1book = nullptr;
    imgScene1btnStart = nullptr; imgScene1hero = nullptr; imgScene1band = nullptr; txtScene1 = nullptr;
    imgScene1crusaders = nullptr; imgScene1talisman = nullptr; imgScene1door = nullptr;
    imgScene1enemies1 = nullptr; imgScene1enemies2 = nullptr; imgScene1btnSkip = nullptr;
    imgScene1star = nullptr; imgEnd = nullptr; btnBackEnd = nullptr; btnEndPrev = nullptr; btnEndNext = nullptr;
    btnBackGallery = nullptr;
    std::fill(std::begin(imgBossBar), std::end(imgBossBar), nullptr);
    std::fill(std::begin(btnTab), std::end(btnTab), nullptr);
    std::fill(std::begin(txtInvStat), std::end(txtInvStat), nullptr);
    std::fill(std::begin(invBarHP), std::end(invBarHP), nullptr);
    std::fill(std::begin(invBarXP), std::end(invBarXP), nullptr);
    std::fill(std::begin(iconStat), std::end(iconStat), nullptr);
    std::fill(std::begin(iconStatArrow), std::end(iconStatArrow), nullptr);
    std::fill(std::begin(txtItemStat), std::end(txtItemStat), nullptr);
    std::fill(std::begin(bagSlotBG), std::end(bagSlotBG), nullptr);
    std::fill(std::begin(btnBagSlot), std::end(btnBagSlot), nullptr);
    std::fill(std::begin(equipBG), std::end(equipBG), nullptr);
    std::fill(std::begin(btnEquip), std::end(btnEquip), nullptr);
    std::fill(std::begin(skillBar), std::end(skillBar), nullptr);
    std::fill(std::begin(btnBuySkill), std::end(btnBuySkill), nullptr);
    std::fill(std::begin(txtUpgradePrice), std::end(txtUpgradePrice), nullptr);
    std::fill(std::begin(iconSkill), std::end(iconSkill), nullptr);
    std::fill(std::begin(shopSlotBG), std::end(shopSlotBG), nullptr);
    std::fill(std::begin(btnShopSlot), std::end(btnShopSlot), nullptr);
    std::fill(std::begin(btnBet), std::end(btnBet), nullptr);
    std::fill(std::begin(bettingCoin), std::end(bettingCoin), nullptr);
    std::fill(std::begin(txtBettingName), std::end(txtBettingName), nullptr);
    std::fill(std::begin(txtOdds), std::end(txtOdds), nullptr);
    std::fill(std::begin(imgBarXP), std::end(imgBarXP), nullptr);
    std::fill(std::begin(fighterBar), std::end(fighterBar), nullptr);
    std::fill(std::begin(txtFighterBar), std::end(txtFighterBar), nullptr);
    std::fill(std::begin(imgBlack), std::end(imgBlack), nullptr);
    std::fill(std::begin(btnTalk), std::end(btnTalk), nullptr);
    std::fill(std::begin(txtTalk), std::end(txtTalk), nullptr);
    std::fill(std::begin(btnDiff), std::end(btnDiff), nullptr);
    std::fill(std::begin(btnCharSelect), std::end(btnCharSelect), nullptr);
    std::fill(std::begin(imgTick), std::end(imgTick), nullptr);
    std::fill(std::begin(imgGate), std::end(imgGate), nullptr);
    std::fill(std::begin(imgScene1bg), std::end(imgScene1bg), nullptr);
    std::fill(std::begin(imgScene1front), std::end(imgScene1front), nullptr);
}

void startAsNewProcess() {
    eng::Director* director = eng::Director::getInstance();
    if (director->getOpenGLView()) {
        host::shutdown();
        HelloWorld::destroyInstance();
        director->end();
        director->setOpenGLView(nullptr);
        delete eng::Application::getInstance();
    }
    director->startAnimation();
    director->resume();
    resetGameGlobals();
    // What the stand-ins recorded: a new process starts with none of it.
    eng::clearLog();
    jni::HostMethods::getInstance()->clearCalls();
    eng::AudioEngine::getInstance()->clearCalls();
    adkit::Kit::getInstance()->reset();
}

void resetGameGlobals() {
    // The clocks and screens of the frame loop.
    tickCount = frameCountAll = frameCount = startStateFrame = actionFrame = 0;
    frameCountFloat = 0;
    currentState = prevState = currentPageID = touchFrame = gameTimeInt = tapjoySyncFrame = 0;
    stageClearFrame = superPauseFrame = 0;
    // Single play, with no room.
    isMultiPlayer = isHost = isCOOP = hasGameStatus = false;
    myPlayerID = "0";
    gameHostID.clear();
    myPlayerName.clear();
    playerMap.removeAll();
    corpseMap.removeAll();
    blockInitFrame = 0;
    applyingOwnMessage = false;
    sentMessageObserver = nullptr;
    // The world: an empty grid, no arena, no stage.
    std::fill(std::begin(colMap), std::end(colMap), MapCell{});
    std::fill(std::begin(bossBorder), std::end(bossBorder), BossArena{});
    currentBossBorder = -1;
    currentStageID = 0;
    gameOverFrame = checkPointX = checkPointY = 0;
    std::fill(std::begin(touchID), std::end(touchID), -1);
    // Their sprites went with the earlier game's layers.
    std::fill(std::begin(tile), std::end(tile), StageTile{});
    std::fill(std::begin(spawner), std::end(spawner), Spawner{});
    player = dot = nullptr;
    forgetSceneNodes();
}
