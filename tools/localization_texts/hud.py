"""Texts of the splash, the main menu's notices and the range's HUD screens.

Order of each list: English, Japanese, Korean, SimplifiedChinese, German, Spanish, French, Italian.
"""

KEYS = {
    # Splash screen
    "SplashScreen_Tagline": [
        "Launch monitor companion",
        "ローンチモニターのコンパニオン",
        "론치 모니터 컴패니언",
        "发射监测器伴侣",
        "Begleiter für deinen Launch-Monitor",
        "Compañero del monitor de lanzamiento",
        "Compagnon du moniteur de lancement",
        "Compagno del launch monitor",
    ],
    "SplashScreen_UpdatingDatabase": [
        "Updating the local database…",
        "ローカルデータベースを更新しています…",
        "로컬 데이터베이스를 업데이트하는 중…",
        "正在更新本地数据库…",
        "Die lokale Datenbank wird aktualisiert…",
        "Actualizando la base de datos local…",
        "Mise à jour de la base de données locale…",
        "Aggiornamento del database locale…",
    ],
    # Main menu: a mode button pressed without a connected unit
    "Dashboard_VerifyDeviceConnectivity": [
        "Please Verify Device Connectivity",
        "デバイスの接続を確認してください",
        "기기 연결을 확인하세요",
        "请检查设备连接",
        "Bitte prüfe die Verbindung zum Gerät",
        "Comprueba la conexión del dispositivo",
        "Vérifiez la connexion de l'appareil",
        "Verifica la connessione del dispositivo",
    ],
}
