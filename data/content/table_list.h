#pragma once
// The 50 tables of one content version in registry order: identifier (the file name and the
// first part of a value path), accessor, row type, the `Objects` value and caption of an id table.
// X(Accessor, identifier, RowType, objectsValue, caption) for the 32 id tables and
// S(Accessor, identifier, RowType) for the 18 single rows; registry order is this order.

#define CB_CONTENT_TABLES(X, S)                                                       \
    X(MoneyTypes, "moneyTypes", MoneyType, -73593157, "Типы денег")                  \
    X(Platforms, "platforms", Platforms, -770560274, "Платформы")                    \
    X(MobileBankItems, "mobileBankItems", MobileBankItems, -539083714, "Банк: Предложения") \
    X(Languages, "languages", Languages, -1402094391, "Языки")                       \
    X(Cards, "cards", Cards, 949723079, "Карты")                                     \
    X(Bonuses, "bonuses", Bonuses, 1468911211, "Бонусы")                             \
    X(Leagues, "leagues", Leagues, -2139792136, "Лиги")                              \
    X(Lootboxes, "lootboxes", Lootboxes, 571126067, "Лутбоксы")                      \
    X(BotLevels, "botLevels", BotLevels, -1999405108, "Боты: Уровни сложности")      \
    X(Bots, "bots", Bot, -104783760, "Боты")                                         \
    X(Skills, "skills", Skill, -929183800, "Характеристики")                         \
    X(BattlePassSeasons, "battlePassSeason", BattlePassSeason, -1137664659, "BattlePass: сезоны") \
    X(DailyRewards, "dailyRewards", DailyRewards, 734369901, "Ежедневные награды")   \
    X(Phrases, "phrases", Phrases, -151800012, "Фразы")                              \
    X(CardRaritys, "cardRarity", CardRarity, -1249379640, "Карты: редкость")         \
    X(CardClasses, "cardClasses", CardClasses, 141600344, "Карты: классы")           \
    X(CardAbilities, "cardAbilities", CardAbilities, -1338805142, "Карты: способности") \
    X(CardBullets, "cardBullets", CardBullets, 1327482093, "Карты: пули")            \
    X(Offers, "offers", Offers, -1808448281, "Офферы")                               \
    X(Quests, "quests", Quest, 1375430261, "Квесты")                                 \
    X(QuestTypes, "questTypes", QuestTypes, -1877047395, "Квесты: тип")              \
    X(CardTalents, "cardTalents", CardTalents, -1410827423, "Карты: таланты")        \
    X(CardBuffs, "cardBuff", CardBuff, -804430654, "Карты: Баффы")                   \
    X(TalentGroups, "talentGroup", TalentGroup, -579144368, "Группа талантов")       \
    X(BuffGroups, "buffGroup", BuffGroup, 175034851, "Группа баффов")                \
    X(BattleCryPrioritys, "battleCryPriority", BattleCryPriority, 197914783, "Боевой клич: приоритеты") \
    X(Tips, "tips", Tips, -743338692, "Подсказки")                                   \
    X(CardMechanicGroups, "cardMechanicGroup", CardMechanicGroup, -2100256402, "Карты: Группы механик") \
    X(Tests, "test", Test, -683604779, "тестовый шаблон")                            \
    X(Mailings, "mailing", Mailing, 1625971928, "Почта")                             \
    X(SpecialCells, "specialCells", SpecialCells, -209698314, "Специальные клетки")  \
    X(CardTypes, "cardTypes", CardTypes, -999314673, "Карты: типы")                  \
    S(Settings, "settings", Settings)                                                \
    S(GameSettings, "gameSettings", GameSettings)                                    \
    S(StatSettings, "statSettings", StatSettings)                                    \
    S(MobileBank, "mobileBank", MobileBank)                                          \
    S(CardUnitSettings, "cardUnitSettings", CardUnitSettings)                        \
    S(BattlePassSettings, "battlePassSettings", BattlePassSettings)                  \
    S(BaseSkills, "baseSkills", BaseSkills)                                          \
    S(PushSettings, "pushSettings", PushSettings)                                    \
    S(OffersSettings, "offersSettings", OffersSettings)                              \
    S(MatchSettings, "matchSettings", MatchSettings)                                 \
    S(LeagueSettings, "leagueSettings", LeagueSettings)                              \
    S(VideoSettings, "videoSettings", VideoSettings)                                 \
    S(BotSettings, "botSettings", BotSettings)                                       \
    S(CastleSettings, "castleSettings", CastleSettings)                              \
    S(QuestSettings, "questSettings", QuestSettings)                                 \
    S(TipsSettings, "tipsSettings", TipsSettings)                                    \
    S(UiSettings, "uiSettings", UiSettings)                                          \
    S(CoreSettings, "coreSettings", CoreSettings)
