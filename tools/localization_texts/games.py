"""Texts of the challenge, practice-area and improvement-game screens."""

# key: [English, Japanese, Korean, SimplifiedChinese, German, Spanish, French, Italian]
KEYS = {
    # The rounds strip's unit of target-practice scores
    "ChallengesMisc_PointsAbbr": ["PTS", "PT", "점", "分", "PKT.", "PTS", "PTS", "PTI"],
    # The event leaderboard's entry form
    "ChallengeEvent_EmailPlaceholder": ["E-mail", "メールアドレス", "이메일", "电子邮件", "E-Mail", "Correo electrónico",
                                        "E-mail", "E-mail"],
    # The banner after a ball at a practice target
    "PracticeGreens_HitBanner": ["HIT!", "成功！", "성공!", "命中！", "TREFFER!", "¡ACIERTO!", "RÉUSSI !", "CENTRATO!"],
    "PracticeGreens_MissBanner": ["MISS", "失敗", "실패", "未命中", "DANEBEN", "FALLO", "MANQUÉ", "MANCATO"],
}
