/*
 * Registers the equipment list sources with the fields each one exposes by name; how they count,
 * size and fill rows is in their header and its base templates.
 */
#include "ui/widgets/lists/EquipmentListSources.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(EnhancedScrollController, Component, scroller, cellTemplate, numberOfCellsPerRow);
// Of these sources only this one registers fillsView; the others start from its default of false.
REGISTER_CLASS(EnhancedScrollConrollerNew, Component, scroller, cellTemplate, numberOfCellsPerRow, fillsView);
REGISTER_CLASS(EquipSelectEnhancedScrollConroller, Component, scroller, cellTemplate, numberOfCellsPerRow);
REGISTER_CLASS(FlashSaleEqSelectEnhancedScrollConroller, Component, scroller, cellTemplate, numberOfCellsPerRow);
REGISTER_CLASS(EnhancedScrollController_Crystal, Component, scroller, cellTemplate, numberOfCellsPerRow);
REGISTER_CLASS(EnhancedScrollController_CrystalForge, Component, scroller, cellTemplate, numberOfCellsPerRow);
REGISTER_CLASS(EquipPaymentScrollController, Component, scroller, cellTemplate, numberOfCellsPerRow, mFlyPos);
// From here on a cell holds one record, so there is no numberOfCellsPerRow to register, and the
// height comes from CellSize.
REGISTER_CLASS(EvolutionScrollController, Component, scroller, cellTemplate);
REGISTER_CLASS(ForgeAllScrollController, Component, scroller, cellTemplate);
REGISTER_CLASS(CrystalForgeAllScrollController, Component, scroller, cellTemplate);
REGISTER_CLASS(VantorExchangeScrollController, Component, scroller, cellTemplate);
