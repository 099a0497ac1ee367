#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class StageData;

/// What the stage cell and the selector share: the stages that can be seen, and one model slot for each, empty until
/// its model has loaded. Both hold it, so the models outlive the selector and go with the cell.
struct StageModels {
    std::vector<std::shared_ptr<StageData>> mShowDataList_;
    std::vector<Handle<Node>> mModelList_;
};

/// The play page's stage cell: the name, waves cleared and difficulty of the stage that the next battle uses, over the
/// models of the visible stages, of which the current one shows. A tap opens the selector.
class StageSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "StageSAComponent";
    /// Between neighbouring models, and their scale at the selector's centre and from one item away.
    static constexpr float StageModelDistance = 5.5f;
    static constexpr float StageModelMaxScale = 0.93f;
    static constexpr float StageModelMinScale = 0.7f;
    /// Where the model parent stands, in its holder, when the first model is centred. The holder stands on the middle
    /// of its view, where the mirror of a window read from the right leaves it: moved along the row, it would carry
    /// the worlds out of sight.
    static constexpr Vec3 kModelParentOrigin{0.f, -50.f, 8.f};
    /// How wide the worlds are drawn, in the units of the model parent.
    static constexpr float kWorldSize = 5.f;

    /// The stages up to the end of the band that holds the frontier, and that band's teaser last.
    void CheckStageData();
    static std::vector<std::shared_ptr<StageData>> VisibleStages();
    /// The visible list has a second band after the first.
    static bool OpensHard(const std::vector<std::shared_ptr<StageData>>& visible);
    /// A frontier whose waves are all cleared moves on to the next stage.
    static void CheckStageProgressAchiveData();
    void RefreshStageShow(bool refreshModel);
    Routine LoadAllStageModel();
    void OpenSelector();

    const std::shared_ptr<StageModels>& Models() const { return mModels_; }
    bool IsOpenHard = false;
    int asyncCount = 0;

    View<Button> SrcType{this, "."};
    View<Node> Icon_StageSimple{this, "Icon_StageSimple"};
    View<Node> Icon_StageHard{this, "Icon_StageHard"};
    View<Node> Icon_StageHell{this, "Icon_StageHell"};
    View<Text> Text_TMP_Stage{this, "Text_TMP_Stage"};
    View<Text> Text_TMP_StageComplete{this, "Text_TMP_StageComplete"};
    View<Button> Btn_LevelRank{this, "Btn_LevelRank"};
    View<Text> Text_LevelRank{this, "Text_LevelRank"};
    View<Node> RI_StageModelView{this, "RI_StageModelView"};

private:
    void OnStart() override;
    void OnDestroy() override;
    Handle<Node> ModelParent();
    /// One model: true once its load has ended, with or without an object.
    Routine LoadStageModel(int position, std::string path, bool last, std::shared_ptr<bool> loaded);

    std::shared_ptr<StageModels> mModels_ = std::make_shared<StageModels>();
    Handle<Node> mAllStageModelObj_;
    std::string stageCompleteFormatStr;
};

/// A stage picture, or a node put in its place.
class Img_StageSAComponent final : public Component {
public:
    void Init(std::shared_ptr<Sprite> picture);
    void Init(Handle<Node> content);

    View<Image> SrcType{this, "."};
};
