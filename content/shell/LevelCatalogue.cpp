/*
 * Keeps the levels as a fixed table and turns it into Level objects on request. The table is built
 * once, on first use, and only read after that; a call to LevelCatalogue walks it in order and
 * fills a new object from each row. A row's position, counted from 0, becomes the level's number,
 * so inserting or moving a row renumbers the ones after it.
 */
#include "content/shell/LevelCatalogue.h"

namespace {
using Level::LevelTags;

// The rows below fill this by position, so the order of the fields must stay in step with them.
// The plain pointers are good for the whole run because they point at string literals.
struct Entry {
    const char* scene;
    const char* name;
    const char* description;
    std::vector<std::string> goals;
    std::vector<std::string> bans;
    std::vector<std::string> comments;
    std::vector<LevelTags> tags;
    // Also decides whether the level is for sale: anything above 0 sets that flag in
    // LevelCatalogue.
    float price; // 0: not for sale
    // The two rows tagged 有计时 carry 120 and 150; the others carry 999.
    float deadline;
};

// Levels 5, 6 and 9 are bought with stars. Five levels give at most 15, so the
// car course (6) can be had with a little more than one star per level; the
// stage (9) and free play (12) follow as the collection grows.
const std::vector<Entry>& Entries() {
    // A function-local static is built on the first call and then shared, so the returned
    // reference stays valid. Empty lists are allowed: the last row has no goals, bans or comments.
    static const std::vector<Entry> entries = {
        {"NeedCat",
         "初次见面",
         "这是你和猫咪的第一次见面。拿起激光笔，晃一晃红点，看看猫咪会不会被吸引过来吧！",
         {"用激光把猫咪引到软垫上", "让猫咪盯着激光点看5秒"},
         {},
         {"干得漂亮！你已经学会用激光和猫咪交流了。"},
         {},
         0.0f,
         999.0f},
        {"CatBox",
         "零食在哪里",
         "客厅里藏着两盒零食。切换不同的监控画面找到它们，再把猫咪带过去好好享用。",
         {"让猫咪在零食盒旁待够3秒"},
         {},
         {"猫咪找到了零食，吃得津津有味！"},
         {LevelTags::多监控},
         0.0f,
         999.0f},
        {"BadCat",
         "坏猫咪",
         "猫咪想方便了！带它去猫砂盆，千万别让它在水床上或者水盆边乱来。",
         {"带猫咪去猫砂盆方便"},
         {"不许在水床上方便", "不许在水盆边方便"},
         {"水床遭殃了……", "水盆被弄脏了……", "猫咪乖乖用了猫砂盆！"},
         {LevelTags::禁止事项},
         0.0f,
         999.0f},
        {"Balcony",
         "阳台的门",
         "猫咪被关在阳台上了。用激光点按住墙上的按钮打开门，把猫咪领回猫窝，再把门关好。",
         {"打开阳台门", "让猫咪回到猫窝", "关上阳台门"},
         {},
         {"猫咪平安回家，门也关好啦！"},
         {LevelTags::面板},
         0.0f,
         999.0f},
        {"Thirsty",
         "口渴的猫",
         "厨房的喂食器今天没出粮，猫咪饿坏了。想办法让它吃上饭……听说厨房里还藏着什么秘密？",
         {"让喂食器出粮", "让猫咪吃到猫粮", "？？？"},
         {},
         {"猫咪吃饱啦。", "猫咪吃饱了，还发现了藏起来的摄像头！"},
         {LevelTags::多监控, LevelTags::Question},
         0.0f,
         999.0f},
        {"CatCar",
         "猫咪赛跑",
         "绕着厨房中岛跑两圈！左右滑动屏幕转动跟拍镜头，在时间用完前带猫咪冲过终点。",
         {"绕场跑完第一圈", "再跑完第二圈"},
         {"超时"},
         {},
         {LevelTags::有计时},
         6.0f,
         120.0f},
        {"Performance",
         "猫咪表演",
         "舞台已经准备好了：跳出纸箱，跳上桌子，再一路冲出舞台边界。越快越精彩！",
         {"跳出纸箱", "跳上桌子", "冲出舞台边界"},
         {"超时"},
         {"总算演完了……", "表演还算顺利。", "精彩的表演！", "完美的表演，掌声雷动！"},
         {LevelTags::有计时},
         9.0f,
         150.0f},
        {"NewOne",
         "小鱼之路",
         "高高的木板路上放着两条小鱼。带猫咪一路吃过去走到终点，小心别掉下去！",
         {"吃到第一条小鱼", "吃到第二条小鱼", "到达终点"},
         {"从台子上掉下去"},
         {"顺利到达终点！", "掉下去了……"},
         {LevelTags::Question},
         0.0f,
         999.0f},
        {"NewTwoCat",
         "机关门",
         "木板路上多了两扇机关门。用激光点按住墙上的面板开门，带猫咪吃到小鱼、到达终点。",
         {"吃到第一条小鱼", "吃到第二条小鱼", "到达终点"},
         {"从台子上掉下去"},
         {"顺利到达终点！", "掉下去了……"},
         {LevelTags::面板, LevelTags::Question},
         0.0f,
         999.0f},
        {"SP1",
         "自由时间",
         "没有任务，没有计时。在温馨的小屋里和猫咪尽情玩耍吧。",
         {},
         {},
         {},
         {LevelTags::娱乐时间},
         12.0f,
         999.0f},
    };
    return entries;
}
} // namespace

std::vector<Level::LevelPtr> LevelCatalogue() {
    std::vector<Level::LevelPtr> levels;
    const std::vector<Entry>& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        auto level = std::make_shared<Level::Level>();
        // Row 5, CatCar, becomes level 5 with the i > 0 flag true, for sale at 6; row 0, NeedCat,
        // gets false for both flags and a price of 0.
        level->InitInfo(static_cast<int32_t>(i), e.name, e.scene, i > 0, e.price > 0.0f, e.price,
                        e.description, false, -1, e.deadline, nullptr, e.comments, e.tags);
        // Goals and bans are not among InitInfo's arguments, so they are copied in separately;
        // leaving this out would give levels without task lines.
        level->goals = e.goals;
        level->bans = e.bans;
        levels.push_back(std::move(level));
    }
    return levels;
}
