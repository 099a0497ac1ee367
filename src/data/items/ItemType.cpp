#include "data/items/ItemType.h"

#include "engine/core/data/Register.h"

REGISTER_ENUM(ItemType, eNone, eMaterialWeapon, eMaterialAmor, eMaterialChip, eMaterialWingman, eGold, eDiamond, ePower,
              eKeyGood, eKeyEpic, eRandEquip1, eRandEquip2, eRandEquip3, eRandEquip4, eRandEquip5, eRandEquip6,
              eRandMaterial, eMoreLife, eExp, eMaterialPlane, eMaterialSkillEq, eWeekCoin, eBronzeChest, eGoldChest,
              eWorldBossCoin, eLottoTicket, eRandEquipSkillWhite, eRandEquipSkillGreen, eRandEquipSkillBlue,
              eRandEquipSkillPurple, eRandEquipWeaponWhite, eRandEquipWeaponGreen, eRandEquipWeaponBlue,
              eRandEquipWeaponPurple, eRandEquipArmorWhite, eRandEquipArmorGreen, eRandEquipArmorBlue,
              eRandEquipArmorPurple, eRandEquipWingmanWhite, eRandEquipWingmanGreen, eRandEquipWingmanBlue,
              eRandEquipWingmanPurple, eRandEquipChipWhite, eRandEquipChipGreen, eRandEquipChipBlue,
              eRandEquipChipPurple, eMovieTicket, eKeyEpicTen, eRandEquipPurpleExceptWeapon, eExpGem, eEvolution,
              eChristmasStocking, eRandEquipSkillYellow, eRandEquipSkillOrange, eRandEquipStart, eRandEquipEnd,
              eLantern, eMaterialPilot0, eMaterialPilot1, eMaterialPilot2, eMaterialPilot3, eMaterialPilot4,
              eMaterialPilot5, eMaterialPilot6, ePowerAddItem, eRandMaterialPilot, eCake, eAdventureStar, eRemakeCard,
              eDice, eRandEquip1_Chase, eTrialFieldPoint, eTrialFieldUpgradeCard, eTrialFieldTicket,
              eNewUserAdventureStar, eNewUserDice, eLuckyStone, eFort, eChieftain, eSelfSelectCard, eRandCrystalLv1,
              eRandCrystalLv2, eRandCrystalLv3, eRandCrystalLv4, eRandCrystalLv5, eRandHomeLandMaterial,
              eRandCrystalNoAtkLv1, eRandCrystalNoAtkLv2, eRandCrystalNoAtkLv3, eRandCrystalNoAtkLv4, eRandCannon_White,
              eRandCannon_Green, eRandCannon_Blue, eRandCannon_Purple, eRandCannon_Orange, eGold_Hour,
              eBooster_FireLimitation1, eBooster_FireLimitation2, eBooster_FireLimitation3, eBooster_TimeLimitation1,
              eBooster_TimeLimitation2, eBooster_TimeLimitation3, eBooster_BloodLimitation1, eBooster_BloodLimitation2,
              eBooster_BloodLimitation3, eBooster_CannonAtk1, eBooster_CannonAtk2, eBooster_CannonAtk3,
              eBooster_CannonBlood1, eBooster_CannonBlood2, eBooster_CannonBlood3, eBooster_BossAtk1, eBooster_BossAtk2,
              eBooster_BossAtk3, eBooster_BossBlood1, eBooster_BossBlood2, eBooster_BossBlood3, eBooster_NoCopilot,
              eBooster_MissileRain, eBooster_Blinding, eBooster_Reverse, eBooster_Slow, eDiscountsCard_Discount,
              eHonorCard_Discount);
