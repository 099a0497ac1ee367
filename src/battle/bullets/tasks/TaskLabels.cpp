/*
 * Holds the texts that an authoring tool shows for tasks and their fields, in two constant tables.
 * TaskLabel::All hands out the task table whole. TaskFieldLabel::Find looks up one field by
 * walking from the task's class up through its bases, so a general text can stand once under
 * BehaviourNode and a derived class can override it.
 */
#include "battle/bullets/tasks/TaskLabels.h"

#include "engine/behaviour/BehaviourNode.h"
#include "framework/Prelude.h"

namespace {

constexpr std::string_view kEmitter = "*Velk/发射器";
constexpr std::string_view kGroup = "*VELK/发射器组";
constexpr std::string_view kTransform = "*Velk/Transform";
// Warns that a small buffer makes the search inexact. With a limit of 20 and 30 colliders in
// range, ten are never compared, and the nearest may be among them.
constexpr std::string_view kBufferWarning = "注意:如果静态存储区大小不足,则可能会出现查找不准确的情况";

// The first text of a row is the class name of a task. It is a plain string, so renaming a class
// does not fail to compile here; the row has to be changed by hand. The two tasks on numbered
// timers are marked as deprecated in their display names but are still listed.
constexpr TaskLabel kTasks[] = {
    {"FSM_BulletEmitter_ChangeBaseProperty", kEmitter, "改变发射器属性"},
    {"FSM_BulletEmitter_ChangeBasePropertyNew", kEmitter, "改变发射器属性(New)"},
    {"FSM_BulletEmitter_ChangeBasePropertyRandomValue", kEmitter, "改变发射器属性随机值"},
    {"FSM_BulletEmitter_ChangeBasePropertyUseRandom", kEmitter, "改变发射器属性是否添加随机性"},
    {"FSM_BulletEmitter_CheckBaseProperty_Condition", kEmitter, "判断发射器属性"},
    {"FSM_BulletEmitter_CheckBasePropertyRandomValue_Condition", kEmitter, "判断发射器随机属性值"},
    {"FSM_BulletEmitter_CheckBasePropertyUseRandom_Condition", kEmitter, "判断发射器属性是否使用随机值"},
    {"FSM_BulletEmitterGroup_ChangeDeltaTimer_Action", kGroup, "改变判定时间(DeltaTime)"},
    {"FSM_BulletEmitterGroup_ChangeTimer_Action", kGroup, "改变判定时间(int)"},
    {"FSM_BulletEmitterGroup_ChangeListTimer_Action", kGroup, "改变判定时间(List<int>)-废弃"},
    {"FSM_BulletEmitterGroup_ChangeMoveAngle_Action", kGroup, "改变移动角度"},
    {"FSM_BulletEmitterGroup_ChangeMoveSpeed_Action", kGroup, "改变移动速度"},
    {"FSM_BulletEmitterGroup_SwitchBulletEmitter_Action", kGroup, "激活或关闭指定序号发射器"},
    {"FSM_BulletEmitterGroup_CheckBulletEmitterExist_Condition", kGroup, "判断发射器是否存在"},
    {"FSM_BulletEmitterGroup_CheckBulletEmitterActived_Condition", kGroup, "判断发射器是否激活"},
    {"FSM_BulletEmitterGroup_TestCheckTimer_Condition", kGroup, "检测判定时间(Int)"},
    {"FSM_BulletEmitterGroup_TestDeltaTimer_Condition", kGroup, "检测判定时间(DeltaTime)"},
    {"FSM_BulletEmitterGroup_TestCheckListTimer_Condition", kGroup, "检测判定时间(List<int>)-废弃"},
    {"FSM_MoveX_Action", kTransform, "移动坐标x"},
    {"FSM_MoveY_Action", kTransform, "移动坐标y"},
    {"FSM_MoveZ_Action", kTransform, "移动坐标z"},
    {"FSM_MoveObjectEx_Action", kTransform, "移动对象"},
    {"FSM_RotateObjectEx_Action", kTransform, "旋转对象"},
    {"FSM_RotateObjectExNotBlend_Action", kTransform, "旋转对象[不可混合]"},
    {"FSM_FaceToObject_Action", kTransform, "朝向对象"},
    {"FSM_FaceToObject_ActionEx", kTransform, "朝向对象Ex"},
    {"FSM_GoAndBackToObject", kTransform, "移动至对象在返回移动起始位置"},
    {"FSM_ModInt_Condition", "*VELK/Math", "整形取模"},
};

// A row applies to its class and to the classes derived from it. Field names stand without the
// leading m and the trailing underscore, so mFaceLayerObject_ is faceLayerObject, and Find
// compares them exactly, including case. A field may be labelled below the class that declares it:
// mValue_ belongs to GroupSteerTask, but its text differs for angle and speed, so each of those
// tasks has its own row. Within one class, the first row for a field wins.
constexpr TaskFieldLabel kFields[] = {
    // What a field is called in any task that does not say otherwise.
    {"BehaviourNode", "changeProperty", "发射器属性:"},
    {"BehaviourNode", "checkType", "判定方式:"},
    {"BehaviourNode", "threshold", "判定阈值:"},
    {"BehaviourNode", "delay", "延时时间:"},
    {"BehaviourNode", "ease", "缓动类型:"},
    {"BehaviourNode", "waitFinish", "等待行为结束:"},
    {"BehaviourNode", "finishEvent", "结束时调用事件名称:"},
    {"BehaviourNode", "index", "发射器序号:"},
    {"BehaviourNode", "checkIndex", "目标索引:"},
    {"BehaviourNode", "checkTime", "目标时间:"},
    {"BehaviourNode", "destTime", "目标时间:"},
    {"BehaviourNode", "faceLayerObject", "查找对象层次:", kBufferWarning},
    {"BehaviourNode", "serchRadius", "查找半径:"},
    {"BehaviourNode", "serchType", "查找方式:"},
    {"BehaviourNode", "staticSaveCount", "静态存储区大小:"},
    {"BehaviourNode", "use2DPhysics", "使用2D物理系统:"},

    {"EmitterChangeTask", "destChangeFloat", "目标变化值:"},
    {"EmitterChangeTask", "destChangeInt", "目标变化值:"},
    {"EmitterChangeTask", "relativeChange", "是否相对变化:"},
    {"EmitterChangeTask", "duration", "变化时间:"},
    {"FSM_BulletEmitter_ChangeBasePropertyUseRandom", "useInvertRandom", "是否取反"},
    {"FSM_BulletEmitter_ChangeBasePropertyUseRandom", "useRandom", "是否随机:"},
    {"EmitterCheckTask", "checkFloat", "判定值:"},
    {"EmitterCheckTask", "checkInt", "判定值:"},
    {"FSM_BulletEmitter_CheckBasePropertyUseRandom_Condition", "checkBoolean", "随机判定值:"},

    {"FSM_BulletEmitterGroup_SwitchBulletEmitter_Action", "active", "是否激活:"},
    {"FSM_BulletEmitterGroup_SwitchBulletEmitter_Action", "resetEmitter", "是否重置发射器"},
    {"GroupSteerTask", "isRelativeChange", "是否相对变化:"},
    {"GroupSteerTask", "time", "变化时间(帧数):"},
    {"GroupSteerTask", "waitEndAction", "等待动作完成:"},
    {"FSM_BulletEmitterGroup_ChangeMoveAngle_Action", "value", "角度变化值:"},
    {"FSM_BulletEmitterGroup_ChangeMoveSpeed_Action", "value", "速度变化值:"},

    {"MoveTask", "destination", "目标移动对象:"},
    {"MoveTask", "destinationPosition", "目标移动值:"},
    {"MoveTask", "space", "移动坐标系:"},
    {"MoveTask", "relativeMove", "是否相对移动:"},
    {"MoveTask", "duration", "移动时间:"},
    {"MoveTask", "snapping", "粗精度计算:"},
    {"RotateTask", "destinationRotation", "目标旋转值:"},
    {"RotateTask", "space", "旋转坐标系:"},
    {"RotateTask", "relativeMove", "是否相对旋转:"},
    {"RotateTask", "duration", "旋转时间:"},

    {"FSM_FaceToObject_Action", "faceChangeRate", "朝向速率:"},
    {"FSM_FaceToObject_Action", "angleOffset", "朝向角度偏移:"},
    {"FSM_FaceToObject_Action", "goAngleWhenNoTarget", "是否未查找到目标恢复角度:"},
    {"FSM_FaceToObject_Action", "angleWhenNoTarget", "未查找到目标恢复角度:"},
    {"FSM_FaceToObject_ActionEx", "changeTargetAlways", "始终切换对象:", "false时 仅当对象被销毁及隐藏才会变更"},
    {"FSM_GoAndBackToObject", "goTime", "移动至对象位置时间"},
    {"FSM_GoAndBackToObject", "backTime", "返回至起始位置时间"},
    {"FSM_GoAndBackToObject", "stayTime", "停留时间"},
    {"FSM_GoAndBackToObject", "backControlYOffset", "返回时贝塞尔Y轴控制偏移"},
    {"FSM_GoAndBackToObject", "backControlXOffset", "返回时贝塞尔X轴控制偏移"},
    {"FSM_GoAndBackToObject", "faceChangeRate", "整体朝向速率:"},

    {"FSM_ModInt_Condition", "srcInt", "原数据"},
    {"FSM_ModInt_Condition", "modInt", "取模数据"},
    {"FSM_ModInt_Condition", "destInt", "判断数据:"},
    {"FSM_ModInt_Condition", "checkType", "判断方式:"},
};

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it and
// need not free anything.
std::span<const TaskLabel> TaskLabel::All() {
    return kTasks;
}

// For angleOffset of FSM_FaceToObject_ActionEx, no row bears that class's name, so the search goes
// on to its base FSM_FaceToObject_Action and finds the text there. For checkType of
// FSM_ModInt_Condition, the class's own row is found at once and the general one under
// BehaviourNode is never reached.
const TaskFieldLabel* TaskFieldLabel::Find(std::string_view task, std::string_view field) {
    // Classes form the outer loop so that the nearest one wins wherever its row stands. With the
    // rows outside, the general ones under BehaviourNode would win, since they come first in the
    // table. A null type ends the walk, or skips it altogether.
    for (const TypeInfo* type = TypeInfo::Find(task, typeid(BehaviourNode)); type; type = type->Base()) {
        for (const TaskFieldLabel& label : kFields) {
            // Points into the constant table, so the result stays valid and must not be deleted.
            if (label.task == type->name && label.field == field) return &label;
        }
    }
    // An ordinary outcome for a field that has no text, so callers have to test for it.
    return nullptr;
}
