#!/usr/bin/env python3
"""Adds the interface texts written for this build to the eight translation tables.

Each key of KEYS gets its text in every language; a key already in a table keeps the table's
text. A new key goes right after the last key of its family (the part before "_"), or at the end
of the table when the family is new, so the tables keep their order.

    python3 tools/add_localization_keys.py [resources/Localization]

Texts of further screens are kept in tools/localization_texts/*.py, each defining its own KEYS in
the same form; they are added after the ones below, file by file in name order.
"""

import collections
import importlib.util
import json
import pathlib
import sys

LANGUAGES = ["English", "Japanese", "Korean", "SimplifiedChinese", "German", "Spanish", "French", "Italian"]

# key: texts in the order of LANGUAGES
KEYS = {
    # Main menu
    "Dashboard_DrivingRange": ["DRIVING RANGE", "ドライビングレンジ", "드라이빙 레인지", "练习场", "ÜBUNGSPLATZ",
                               "CAMPO DE PRÁCTICAS", "TERRAIN D'ENTRAÎNEMENT", "CAMPO PRATICA"],
    "Dashboard_PracticeDescription": [
        "Hit free shots on the range. Every launch is measured, simulated with carry, bounce and roll, and replayed with its tracer.",
        "レンジで自由にショットを打ちましょう。すべての打球が計測され、キャリー・バウンド・ランまでシミュレーションされ、弾道付きで再生されます。",
        "레인지에서 자유롭게 샷을 치세요. 모든 샷이 측정되고 캐리, 바운스, 롤까지 시뮬레이션되어 궤적과 함께 재생됩니다.",
        "在练习场自由击球。每一杆都会被测量，模拟飞行、弹跳和滚动，并带轨迹回放。",
        "Freie Schläge auf der Range. Jeder Schlag wird gemessen, mit Carry, Aufprall und Rollen simuliert und mit seiner Flugbahn wiedergegeben.",
        "Golpes libres en el campo. Cada lanzamiento se mide, se simula con vuelo, bote y rodada, y se reproduce con su trayectoria.",
        "Frappez librement sur le practice. Chaque coup est mesuré, simulé avec le vol, le rebond et le roulement, puis rejoué avec sa trajectoire.",
        "Colpi liberi in campo pratica. Ogni lancio viene misurato, simulato con volo, rimbalzo e rotolamento e riprodotto con la sua traiettoria.",
    ],
    "Dashboard_StartPractice": ["Start Practice", "練習を開始", "연습 시작", "开始练习", "Training starten", "Empezar a practicar",
                                "Commencer l'entraînement", "Inizia l'allenamento"],
    "Dashboard_Challenges": ["CHALLENGES", "チャレンジ", "챌린지", "挑战", "WETTBEWERBE", "DESAFÍOS", "DÉFIS", "SFIDE"],
    "Dashboard_LongDrive": ["Long Drive", "ロングドライブ", "롱 드라이브", "远距离开球", "Weitester Abschlag", "Drive más largo",
                            "Drive le plus long", "Drive più lungo"],
    "Dashboard_ClosestToPin": ["Closest to the Pin", "ニアピン", "니어핀", "最近洞杆", "Am nächsten zur Fahne", "Más cerca de la bandera",
                               "Au plus près du drapeau", "Più vicino alla bandiera"],
    "Dashboard_TargetPractice": ["Target Practice", "ターゲット練習", "타깃 연습", "目标练习", "Zielübung", "Práctica de objetivos",
                                 "Tir sur cible", "Pratica sul bersaglio"],
    "Dashboard_GameImprovement": ["GAME IMPROVEMENT", "スキルアップ", "실력 향상", "技术提升", "SPIELVERBESSERUNG", "MEJORA DEL JUEGO",
                                  "AMÉLIORATION DU JEU", "MIGLIORAMENTO DEL GIOCO"],
    "Dashboard_Level": ["Level", "水平調整", "수평 조정", "水平校准", "Ausrichten", "Nivelar", "Niveau", "Livella"],
    # Loading card between scenes
    "Menu_LoadingRange": ["Driving Range", "ドライビングレンジ", "드라이빙 레인지", "练习场", "Übungsplatz", "Campo de prácticas",
                          "Terrain d'entraînement", "Campo pratica"],
    "Menu_LoadingRangeHint": ["Setting up the range…", "レンジを準備しています…", "레인지를 준비하는 중…", "正在准备练习场…",
                              "Die Range wird vorbereitet…", "Preparando el campo…", "Préparation du terrain…",
                              "Preparazione del campo…"],
    "Menu_LoadingMenu": ["Main Menu", "メインメニュー", "메인 메뉴", "主菜单", "Hauptmenü", "Menú principal", "Menu principal",
                         "Menu principale"],
    "Menu_LoadingMenuHint": ["Saving the session…", "セッションを保存しています…", "세션을 저장하는 중…", "正在保存本次练习…",
                             "Die Sitzung wird gespeichert…", "Guardando la sesión…", "Enregistrement de la session…",
                             "Salvataggio della sessione…"],
    # Sign-in form
    "Login_Header": ["Sign in", "サインイン", "로그인", "登录", "Anmelden", "Iniciar sesión", "Se connecter", "Accedi"],
    "Login_Intro": ["Use the account of your launch monitor.", "ローンチモニターのアカウントを使用してください。",
                    "론치 모니터의 계정을 사용하세요.", "请使用您的发射监测器账户。", "Verwende das Konto deines Launch-Monitors.",
                    "Usa la cuenta de tu monitor de lanzamiento.", "Utilisez le compte de votre moniteur de lancement.",
                    "Usa l'account del tuo launch monitor."],
    "Login_UserNameOrEmail": ["User name or e-mail", "ユーザー名またはメールアドレス", "사용자 이름 또는 이메일", "用户名或电子邮件",
                              "Benutzername oder E-Mail", "Usuario o correo electrónico", "Nom d'utilisateur ou e-mail",
                              "Nome utente o e-mail"],
    "Login_Password": ["Password", "パスワード", "비밀번호", "密码", "Passwort", "Contraseña", "Mot de passe", "Password"],
    "Login_RememberMe": ["Remember me", "ログイン状態を保持", "로그인 상태 유지", "记住我", "Angemeldet bleiben", "Recordarme",
                         "Se souvenir de moi", "Ricordami"],
    "Login_ForgotPassword": ["Forgot password?", "パスワードをお忘れですか？", "비밀번호를 잊으셨나요?", "忘记密码？",
                             "Passwort vergessen?", "¿Olvidaste la contraseña?", "Mot de passe oublié ?", "Password dimenticata?"],
    "Login_LogIn": ["Log in", "ログイン", "로그인", "登录", "Einloggen", "Entrar", "Connexion", "Entra"],
    "Login_CreateAccount": ["Create account", "アカウント作成", "계정 만들기", "创建账户", "Konto erstellen", "Crear cuenta",
                            "Créer un compte", "Crea account"],
    "Login_ContinueAsGuest": ["Continue as guest", "ゲストとして続行", "게스트로 계속", "以访客身份继续", "Als Gast fortfahren",
                              "Continuar como invitado", "Continuer en invité", "Continua come ospite"],
    "Login_WhichAccount": ["Which account?", "どのアカウント？", "어떤 계정인가요?", "哪个账户？", "Welches Konto?", "¿Qué cuenta?",
                           "Quel compte ?", "Quale account?"],
    "Login_AccountHint": [
        "Sign in with the master account you created for your launch monitor. Profiles of your family and friends are added after signing in.",
        "ローンチモニター用に作成したマスターアカウントでサインインしてください。家族や友人のプロフィールはサインイン後に追加できます。",
        "론치 모니터용으로 만든 마스터 계정으로 로그인하세요. 가족과 친구의 프로필은 로그인 후에 추가할 수 있습니다.",
        "请使用为发射监测器创建的主账户登录。家人和朋友的档案可在登录后添加。",
        "Melde dich mit dem Hauptkonto an, das du für deinen Launch-Monitor angelegt hast. Profile von Familie und Freunden fügst du nach der Anmeldung hinzu.",
        "Inicia sesión con la cuenta principal que creaste para tu monitor de lanzamiento. Los perfiles de familiares y amigos se añaden después.",
        "Connectez-vous avec le compte principal créé pour votre moniteur de lancement. Les profils de vos proches s'ajoutent après la connexion.",
        "Accedi con l'account principale creato per il tuo launch monitor. I profili di familiari e amici si aggiungono dopo l'accesso.",
    ],
    "Login_Close": ["Close", "閉じる", "닫기", "关闭", "Schließen", "Cerrar", "Fermer", "Chiudi"],
    "Login_SigningIn": ["Signing in", "サインイン中", "로그인 중", "正在登录", "Anmeldung läuft", "Iniciando sesión", "Connexion en cours",
                        "Accesso in corso"],
    # Profile panel
    "Profile_MasterAccount": ["MASTER ACCOUNT", "マスターアカウント", "마스터 계정", "主账户", "HAUPTKONTO", "CUENTA PRINCIPAL",
                              "COMPTE PRINCIPAL", "ACCOUNT PRINCIPALE"],
    "Profile_Hand": ["Hand", "利き手", "손", "惯用手", "Schlaghand", "Mano", "Main", "Mano"],
    "Profile_Left": ["Left", "左", "왼쪽", "左手", "Links", "Izquierda", "Gauche", "Sinistra"],
    "Profile_Right": ["Right", "右", "오른쪽", "右手", "Rechts", "Derecha", "Droite", "Destra"],
    "Profile_Distance": ["Distance", "距離", "거리", "距离", "Entfernung", "Distancia", "Distance", "Distanza"],
    "Profile_Metres": ["Metres", "メートル", "미터", "米", "Meter", "Metros", "Mètres", "Metri"],
    "Profile_Yards": ["Yards", "ヤード", "야드", "码", "Yards", "Yardas", "Yards", "Iarde"],
    "Profile_Speed": ["Speed", "速度", "속도", "速度", "Geschwindigkeit", "Velocidad", "Vitesse", "Velocità"],
    "Profile_Language": ["Language", "言語", "언어", "语言", "Sprache", "Idioma", "Langue", "Lingua"],
    "Profile_SwitchUser": ["Switch user", "ユーザー切替", "사용자 전환", "切换用户", "Benutzer wechseln", "Cambiar de usuario",
                           "Changer d'utilisateur", "Cambia utente"],
    "Profile_ManageUsers": ["Manage users", "ユーザー管理", "사용자 관리", "管理用户", "Benutzer verwalten", "Gestionar usuarios",
                            "Gérer les utilisateurs", "Gestisci utenti"],
    "Profile_About": ["About", "情報", "정보", "关于", "Über", "Acerca de", "À propos", "Info"],
    "Profile_LogOut": ["Log out", "ログアウト", "로그아웃", "退出登录", "Abmelden", "Cerrar sesión", "Déconnexion", "Esci"],
    "Profile_GuestHint": ["Sign in to keep your sessions and clubs in your account.",
                          "サインインすると、セッションとクラブがアカウントに保存されます。",
                          "로그인하면 세션과 클럽이 계정에 저장됩니다.", "登录后，您的练习记录和球杆将保存在账户中。",
                          "Melde dich an, um deine Sitzungen und Schläger in deinem Konto zu behalten.",
                          "Inicia sesión para guardar tus sesiones y palos en tu cuenta.",
                          "Connectez-vous pour garder vos sessions et vos clubs dans votre compte.",
                          "Accedi per conservare sessioni e bastoni nel tuo account."],
    # Statistics window
    "ProfileStats_Header": ["STATISTICS", "統計", "통계", "统计", "STATISTIK", "ESTADÍSTICAS", "STATISTIQUES", "STATISTICHE"],
    "ProfileStats_PracticeHeader": ["PRACTICE", "練習", "연습", "练习", "TRAINING", "PRÁCTICA", "ENTRAÎNEMENT", "ALLENAMENTO"],
    "ProfileStats_ChallengesHeader": ["CHALLENGES", "チャレンジ", "챌린지", "挑战", "WETTBEWERBE", "DESAFÍOS", "DÉFIS", "SFIDE"],
    "ProfileStats_OverallHeader": ["OVERALL", "全体", "전체", "总计", "GESAMT", "TOTAL", "GLOBAL", "COMPLESSIVO"],
    "ProfileStats_Weekly": ["Weekly", "週別", "주별", "每周", "Wöchentlich", "Semanal", "Hebdomadaire", "Settimanale"],
    "ProfileStats_Monthly": ["Monthly", "月別", "월별", "每月", "Monatlich", "Mensual", "Mensuel", "Mensile"],
    "ProfileStats_Close": ["Close", "閉じる", "닫기", "关闭", "Schließen", "Cerrar", "Fermer", "Chiudi"],
    # Shot history
    "ProfileHistory_ShotHistory": ["SHOT HISTORY", "ショット履歴", "샷 기록", "击球记录", "SCHLAGVERLAUF", "HISTORIAL DE GOLPES",
                                   "HISTORIQUE DES COUPS", "CRONOLOGIA COLPI"],
    "ProfileHistory_NewSession": ["New Session", "新しいセッション", "새 세션", "新练习", "Neue Sitzung", "Nueva sesión",
                                  "Nouvelle session", "Nuova sessione"],
    "ProfileHistory_Table": ["Table", "表", "표", "表格", "Tabelle", "Tabla", "Tableau", "Tabella"],
    "ProfileHistory_Graph": ["Graph", "グラフ", "그래프", "图表", "Diagramm", "Gráfico", "Graphique", "Grafico"],
    # Session list's result buttons
    "ProfileHistory_Greens": ["Greens", "グリーン", "그린", "果岭", "Grüns", "Greens", "Greens", "Green"],
    "ProfileHistory_Fairway": ["Fairway", "フェアウェイ", "페어웨이", "球道", "Spielbahn", "Calle", "Allée", "Fairway"],
    "ProfileHistory_GreensAndFairway": ["Greens + Fairway", "グリーン＋フェアウェイ", "그린 + 페어웨이", "果岭 + 球道",
                                        "Grüns + Spielbahn", "Greens + calle", "Greens + allée", "Green + fairway"],
    "ProfileHistory_ClosestToPinShort": ["CTP", "ニアピン", "니어핀", "近洞", "CTP", "CTP", "CTP", "CTP"],
    "ProfileHistory_LongDriveShort": ["LD", "ドラコン", "롱드", "远距", "WA", "DL", "DL", "DL"],
    "ProfileHistory_TargetPracticeShort": ["TP", "的", "타깃", "目标", "ZÜ", "PO", "TC", "PB"],
    "ProfileHistory_SkillsAssessmentShort": ["SA", "評価", "평가", "评估", "SA", "EH", "ÉC", "VA"],
    "ProfileHistory_BagMappingShort": ["BM", "飛距離", "비거리", "球包", "BM", "MB", "CS", "MS"],
    "ProfileHistory_WedgeMatrixShort": ["WM", "ウェッジ", "웨지", "挖起", "WM", "MW", "MW", "MW"],
    "ProfileHistory_Event": ["EVENT", "イベント", "이벤트", "赛事", "EVENT", "EVENTO", "ÉVÉNEMENT", "EVENTO"],
    # Challenge setup
    "ChallengesMisc_Difficulty": ["Difficulty", "難易度", "난이도", "难度", "Schwierigkeit", "Dificultad", "Difficulté", "Difficoltà"],
    "ChallengesMisc_ShotOrder": ["Shot Order", "打順", "샷 순서", "击球顺序", "Schlagreihenfolge", "Orden de golpes", "Ordre des coups",
                                 "Ordine dei colpi"],
    "ChallengesMisc_Consecutive": ["Consecutive", "連続", "연속", "连续", "Nacheinander", "Consecutivo", "Consécutif", "Consecutivo"],
    "ChallengesMisc_Alternate": ["Alternate", "交互", "교대", "轮流", "Abwechselnd", "Alterno", "Alterné", "Alternato"],
    "ChallengesMisc_ScoringModeLabel": ["Scoring Mode", "スコア方式", "점수 방식", "计分方式", "Wertung", "Modo de puntuación",
                                        "Mode de score", "Modalità punteggio"],
    "ChallengesMisc_SinglePlayer": ["Single Player", "シングルプレイヤー", "싱글 플레이어", "单人", "Einzelspieler", "Un jugador",
                                    "Un joueur", "Giocatore singolo"],
    "ChallengesMisc_Multiplayer": ["Multiplayer", "マルチプレイヤー", "멀티플레이어", "多人", "Mehrspieler", "Multijugador",
                                   "Multijoueur", "Multigiocatore"],
    "ChallengesMisc_Next": ["Next", "次へ", "다음", "下一步", "Weiter", "Siguiente", "Suivant", "Avanti"],
    "ChallengesMisc_Start": ["Start", "開始", "시작", "开始", "Los", "Empezar", "Commencer", "Inizia"],
    "ChallengeEvent_EventName": ["Event Name", "イベント名", "이벤트 이름", "赛事名称", "Name der Veranstaltung", "Nombre del evento",
                                 "Nom de l'événement", "Nome dell'evento"],
    "ChallengeEvent_NameAlert": ["Use letters, digits, blanks and full stops; no Cyrillic letters.",
                                 "英字、数字、空白、ピリオドを使用してください（キリル文字は使用できません）。",
                                 "영문자, 숫자, 공백, 마침표만 사용하세요. 키릴 문자는 사용할 수 없습니다.",
                                 "请使用字母、数字、空格和句点；不能使用西里尔字母。",
                                 "Buchstaben, Ziffern, Leerzeichen und Punkte verwenden; keine kyrillischen Buchstaben.",
                                 "Usa letras, cifras, espacios y puntos; sin letras cirílicas.",
                                 "Utilisez des lettres, chiffres, espaces et points ; pas de lettres cyrilliques.",
                                 "Usa lettere, cifre, spazi e punti; niente lettere cirilliche."],
    "ChallengeEvent_AskEmail": ["Ask every player for an e-mail address", "全プレイヤーにメールアドレスを尋ねる",
                                "모든 플레이어에게 이메일 주소 요청", "要求每位玩家提供电子邮件地址",
                                "Alle Spieler nach einer E-Mail-Adresse fragen", "Pedir un correo a cada jugador",
                                "Demander une adresse e-mail à chaque joueur", "Chiedi un indirizzo e-mail a ogni giocatore"],
    # Device connection screen
    "DeviceConnections_Connect": ["Connect", "接続", "연결", "连接", "Verbinden", "Conectar", "Connecter", "Connetti"],
    "DeviceConnections_OverviewTitle": ["Connect your launch monitor", "ローンチモニターを接続", "론치 모니터 연결",
                                        "连接您的发射监测器", "Launch-Monitor verbinden", "Conecta tu monitor de lanzamiento",
                                        "Connectez votre moniteur de lancement", "Collega il tuo launch monitor"],
    "DeviceConnections_OverviewText": [
        "Link the unit directly (your device joins the unit's own network), through your Wi-Fi network, or over USB.",
        "本体と直接接続する（この端末が本体のネットワークに参加）、Wi-Fiネットワーク経由、またはUSBで接続できます。",
        "기기에 직접 연결하거나(이 장치가 기기 자체 네트워크에 연결), Wi-Fi 네트워크 또는 USB로 연결하세요.",
        "可直接连接设备（本机加入设备自身的网络），也可通过 Wi-Fi 网络或 USB 连接。",
        "Verbinde das Gerät direkt (dein Gerät tritt dem eigenen Netz des Geräts bei), über dein WLAN oder per USB.",
        "Conecta la unidad directamente (tu dispositivo se une a su propia red), mediante tu red wifi o por USB.",
        "Reliez l'appareil directement (votre appareil rejoint son propre réseau), via votre réseau Wi-Fi ou en USB.",
        "Collega l'unità direttamente (il tuo dispositivo entra nella sua rete), tramite la tua rete Wi-Fi o via USB.",
    ],
    "DeviceConnections_DontShowAgain": ["Do not show again", "今後表示しない", "다시 표시 안 함", "不再显示", "Nicht mehr anzeigen",
                                        "No volver a mostrar", "Ne plus afficher", "Non mostrare più"],
    # Shot history table
    "ProfileHistory_VImpact": ["V. Impact", "縦打点", "수직 타점", "垂直击球点", "V. Treffpunkt", "Impacto V.", "Impact V.", "Impatto V."],
    "ProfileHistory_HImpact": ["H. Impact", "横打点", "수평 타점", "水平击球点", "H. Treffpunkt", "Impacto H.", "Impact H.", "Impatto O."],
    "ProfileHistory_AngleOfAttack": ["Attack", "入射角", "어택 앵글", "攻击角", "Anstellwinkel", "Ataque", "Attaque", "Attacco"],
    "ProfileHistory_DynamicLoft": ["Dyn. Loft", "ダイナミックロフト", "다이내믹 로프트", "动态杆面角", "Dyn. Schlagflächenneigung",
                                   "Loft dinámico", "Loft dynamique", "Loft dinamico"],
    "ProfileHistory_SwingPath": ["Swing Path", "スイング軌道", "스윙 궤도", "挥杆路径", "Schwungbahn", "Trayectoria del swing",
                                 "Trajectoire du swing", "Traiettoria dello swing"],
    "ProfileHistory_FaceAngle": ["Face Angle", "フェース角", "페이스 각도", "杆面角度", "Schlagflächenwinkel", "Ángulo de cara",
                                 "Angle de face", "Angolo della faccia"],
    "ProfileHistory_FaceToPath": ["Face to Path", "フェース対軌道", "페이스 대 궤도", "杆面对路径", "Schlagfläche zur Bahn",
                                  "Cara a trayectoria", "Face/trajectoire", "Faccia/traiettoria"],
    "ProfileHistory_VerticalImpact": ["Vert. Impact", "縦方向打点", "세로 타점", "纵向击球点", "Vert. Treffpunkt", "Impacto vert.",
                                      "Impact vert.", "Impatto vert."],
    "ProfileHistory_HorizontalImpact": ["Hor. Impact", "横方向打点", "가로 타점", "横向击球点", "Hor. Treffpunkt", "Impacto hor.",
                                        "Impact hor.", "Impatto orizz."],
    "ProfileHistory_Extended": ["Extended", "詳細", "확장", "扩展", "Erweitert", "Ampliado", "Étendu", "Esteso"],
    "ProfileHistory_IncludeInShotScore": ["Include in shot score", "ショットスコアに含める", "샷 점수에 포함", "计入击球得分",
                                          "In Schlagwertung aufnehmen", "Incluir en la puntuación", "Inclure dans le score",
                                          "Includi nel punteggio"],
    # The range's title pill
    "Practice_FreePractice": ["Free Practice", "フリー練習", "자유 연습", "自由练习", "Freies Training", "Práctica libre",
                              "Entraînement libre", "Pratica libera"],
    "Practice_TitleReady": ["{0} · ready", "{0} · 準備完了", "{0} · 준비 완료", "{0} · 准备就绪", "{0} · bereit", "{0} · listo",
                            "{0} · prêt", "{0} · pronto"],
    "Practice_TitleShot": ["{0} · shot {1}", "{0} · {1}打目", "{0} · {1}번째 샷", "{0} · 第{1}杆", "{0} · Schlag {1}",
                           "{0} · golpe {1}", "{0} · coup {1}", "{0} · colpo {1}"],
    "Profile_Guest": ["Guest", "ゲスト", "게스트", "访客", "Gast", "Invitado", "Invité", "Ospite"],
}


def family(key):
    return key.split("_", 1)[0]


def add(table, additions):
    keys = list(table.keys())
    for key, text in additions:
        if key in table:
            continue
        last = max((i for i, existing in enumerate(keys) if family(existing) == family(key)), default=len(keys) - 1)
        keys.insert(last + 1, key)
        table[key] = text
    return collections.OrderedDict((key, table[key]) for key in keys)


def all_keys():
    keys = dict(KEYS)
    for path in sorted((pathlib.Path(__file__).parent / "localization_texts").glob("*.py")):
        found = importlib.util.spec_from_file_location(path.stem, path)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        for key, texts in module.KEYS.items():
            assert key not in keys, key
            keys[key] = texts
    return keys


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "resources/Localization")
    keys = all_keys()
    for key, texts in keys.items():
        assert len(texts) == len(LANGUAGES), key
    for index, language in enumerate(LANGUAGES):
        path = folder / (language + ".json")
        table = json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=collections.OrderedDict)
        table = add(table, [(key, texts[index]) for key, texts in keys.items()])
        path.write_text(json.dumps(table, indent=4, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
