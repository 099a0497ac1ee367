/*
 * Builds a GameAction around its own sequence, so that later changes to the one passed in do not
 * replace it.
 */
#include "framework/actions/GameActions.h"

#include "engine/core/data/Register.h"

GameAction::GameAction(std::string name, std::string description, const ActionSequence* sequence)
    : m_Name(std::move(name)),
      m_Description(std::move(description)),
      m_Action(sequence ? CloneRecord(*sequence) : ActionSequence::Create()) {
    // This sequence is the outermost one, whose place and delay do not count.
    m_Action->showParallelProperty_ = m_Action->showDelayTime_ = false;
}

REGISTER_RECORD(GameAction, m_Name, m_Description, m_Action);
REGISTER_CLASS(GameActions, Asset, m_Actions);
