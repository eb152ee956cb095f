"""Texts of the history screens: the session list, the shot history, the statistics window and the
export dialog."""

KEYS = {
    # Statistics window: the caption under each category's number of activities.
    "ProfileStats_Activities": ["Activities", "アクティビティ", "활동", "活动", "Aktivitäten", "Actividades", "Activités",
                                "Attività"],
}
