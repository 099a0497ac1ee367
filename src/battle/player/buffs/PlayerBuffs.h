#pragma once

#include "battle/player/PlayerFacet.h"

/// A facet of Player: the elements that the plane suffers. Fire burns it, ice holds it still and a shock silences its
/// guns; each also tints the edges of the screen.
class PlayerBuffs : public PlayerFacet<PlayerBuffs> {
public:
    bool mIsFreezeEmitAction() const { return mIsFreezeEmitAction_; }
    void mIsFreezeEmitAction(bool freeze);

    Routine AddBufEffectInScene(int type);
    void RemoveBufEffectInScene(int type);
    /// Widens the elements' full-screen effects on a screen that is wider than 9:16.
    void CalculateScreenFit();

    /// The plane's resistance to elements, from 0 to 1.
    float mBufTimeRatio = 0.f;
    bool mIsFreezeEmitAction_ = false;

    bool isCalculateScreenFit = false;
    float bufEffectScale = 0.3f;
    /// The fire's effect is fading.
    bool isEffectFireOutAct = false;
    Handle<Node> mBufEffectFire, mBufEffectIce, mBufEffectElectric, mBufEffectPoison;

protected:
    /// Starts or ends what a buff does besides its ticks.
    void FollowBuff(int type, bool present);
    void AdvanceBuffs(float dt);

private:
    /// Null for a buff that has no such effect.
    Handle<Node>* ScreenEffectOf(int type);
    void CloseInFire();
    void Burn(float attack);
};
