// The one scene layer that owns every screen of the game.
#pragma once
#include "coop/network_logic.h"
#include "engine/dictionary.h"
#include "engine/node.h"
#include "engine/ui_delegates.h"
#include "online/zorva_comm.h"
#include <string>
#include <vector>

namespace eng { class Scene; class TableView; class Touch; }

class HelloWorld : public eng::LayerColor,
                   public NetworkLogic,
                   public NetworkLogicListener,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate,
                   public eng::EditBoxDelegate,
                   public ZorvaCommListener {
public:
    HelloWorld();
    ~HelloWorld() override;

    static HelloWorld* create();
    static void initialize();
    static HelloWorld* getInstance();
    static eng::Scene* scene();
    // Drops the singleton (tests, process exit).
    static void destroyInstance();

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void touchesBegan(const std::vector<eng::Touch*>& touches) override;
    void touchesMoved(const std::vector<eng::Touch*>& touches) override;
    void touchesEnded(const std::vector<eng::Touch*>& touches) override;
    void touchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // One display frame of game work.
    void tick(float dt);
    void onResignActive();
    void hideLoading(const std::string& tag);

    // The continue screen's rewarded video: watched to the end, failed, closed.
    static void rewardedVideoCallBack();
    static void rewardedVideoFailCallBack();
    static void rewardedVideoHideCallBack();

    // Co-op transport and receiver.
    void sendMessage(const std::string& text);
    void processMessage(const std::string& text);
    // Hands the running stage to a joining peer: "setGameStatus", then "setCorpseList".
    void sendGameStatus();

    // Title sign-in button.
    void LoginImage();
    void LogoutImage();
    // The online account: the scene is the server client's listener while it runs.
    void enterAccount();
    void leaveAccount();
    bool isSaveFacebookLogin();
    static bool isGoogleLoginnend();
    void openFacebookPage();
    void pauseGame();

    // The friend-invite table, and the scene as every table's data source and delegate.
    void setupInviteTableView();
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    // Text-entry boxes: the lobby's name box and the sign-in page's boxes.
    void editBoxEditingDidBegin(eng::EditBox* box) override;
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(eng::EditBox* box) override;
    void editBoxReturn(eng::EditBox* box) override;

    // NetworkLogic and its listener.
    void opCreateRoom() override;
    void notify(ZorvaComm* comm) override;
    void stateUpdate(_State newState) override;
    void joinRoomEventAction(int playerNr, const ExitGames::Common::JVector<int>& playernrs,
                             const ExitGames::LoadBalancing::Player& player) override;
    void leaveRoomEventAction(int playerNr) override;
    void customEventAction(int playerNr, ExitGames::Common::nByte eventCode,
                           const ExitGames::Common::Object& eventContent) override;
    void connectReturn(int errorCode, const ExitGames::Common::JString& errorString) override;
    void createRoomReturn(int localPlayerNr, const ExitGames::Common::Hashtable& roomProperties,
                          const ExitGames::Common::Hashtable& playerProperties, int errorCode,
                          const ExitGames::Common::JString& errorString) override;
    void joinRoomReturn(int localPlayerNr, const ExitGames::Common::Hashtable& roomProperties,
                        const ExitGames::Common::Hashtable& playerProperties, int errorCode,
                        const ExitGames::Common::JString& errorString) override;
    void onJoinRoom(int localPlayerNr);
    // Co-op entry points of the lobby.
    void createGame();
    void joinRandomGame();
    void exitToWorld();
    // The room list's join of a listed room; false when the room is not joined.
    bool joinListedRoom(const ExitGames::LoadBalancing::Room& room);
    // The lobby's room table: made on each visit, refilled from the client's list, and
    // dropped when the lobby is left (removed after the current touch is done with it).
    void createRoomTable();
    void updateRooms();
    void dropRoomTable();

    const char* typeName() const override { return "HelloWorld"; }

    std::vector<ExitGames::LoadBalancing::Room> roomList;
    bool isConnected = false;
    bool updateScheduled = false;
    bool isInRoom = false;
    // While set, a successful room join re-arms the per-frame update.
    bool rescheduleOnJoin = true;
    eng::TableView* roomTable = nullptr;
    eng::TableView* friendTable = nullptr;
    // A room table dropped during its own touch dispatch, removed at the next lobby step.
    eng::TableView* retiredRoomTable = nullptr;

    static HelloWorld* m_instance;
};

// The scene, set first by its construction.
extern HelloWorld* helloWorld;
// Banner texts already shown in the current stage.
extern eng::Dictionary<eng::String> tempMap;
// The players of the co-op room by id, with their names.
extern eng::Dictionary<eng::String> playerMap;

// Sign-in polling state of the scene's per-frame callback.
extern bool _isClickFacebook;
extern bool _isClickGoogle;
extern bool _isClickGoogleForNoPer;
extern bool isCall;
