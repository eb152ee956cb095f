#!/usr/bin/env python3
"""Writes resources/Configs/CountryCodes.json and resources/Configs/StateCodes.json, the tables of the
registration's address page.

Each table is one JSON object: member names are the names shown in the dropdown (in the order shown),
values the codes sent to the account service (ISO 3166-1 alpha-2 for countries, the postal
abbreviations for the states of the United States).
"""

import json
from pathlib import Path

COUNTRIES = [
    ("United States", "US"), ("United Kingdom", "GB"), ("Canada", "CA"), ("Australia", "AU"),
    ("Argentina", "AR"), ("Austria", "AT"), ("Belgium", "BE"), ("Brazil", "BR"), ("Chile", "CL"),
    ("China", "CN"), ("Colombia", "CO"), ("Czech Republic", "CZ"), ("Denmark", "DK"), ("Finland", "FI"),
    ("France", "FR"), ("Germany", "DE"), ("Greece", "GR"), ("Hong Kong", "HK"), ("Hungary", "HU"),
    ("Iceland", "IS"), ("India", "IN"), ("Indonesia", "ID"), ("Ireland", "IE"), ("Israel", "IL"),
    ("Italy", "IT"), ("Japan", "JP"), ("Luxembourg", "LU"), ("Malaysia", "MY"), ("Mexico", "MX"),
    ("Netherlands", "NL"), ("New Zealand", "NZ"), ("Norway", "NO"), ("Philippines", "PH"), ("Poland", "PL"),
    ("Portugal", "PT"), ("Romania", "RO"), ("Saudi Arabia", "SA"), ("Singapore", "SG"), ("Slovakia", "SK"),
    ("Slovenia", "SI"), ("South Africa", "ZA"), ("South Korea", "KR"), ("Spain", "ES"), ("Sweden", "SE"),
    ("Switzerland", "CH"), ("Taiwan", "TW"), ("Thailand", "TH"), ("Turkey", "TR"),
    ("United Arab Emirates", "AE"), ("Vietnam", "VN"),
]

STATES = [
    ("Alabama", "AL"), ("Alaska", "AK"), ("Arizona", "AZ"), ("Arkansas", "AR"), ("California", "CA"),
    ("Colorado", "CO"), ("Connecticut", "CT"), ("Delaware", "DE"), ("District of Columbia", "DC"),
    ("Florida", "FL"), ("Georgia", "GA"), ("Hawaii", "HI"), ("Idaho", "ID"), ("Illinois", "IL"),
    ("Indiana", "IN"), ("Iowa", "IA"), ("Kansas", "KS"), ("Kentucky", "KY"), ("Louisiana", "LA"),
    ("Maine", "ME"), ("Maryland", "MD"), ("Massachusetts", "MA"), ("Michigan", "MI"), ("Minnesota", "MN"),
    ("Mississippi", "MS"), ("Missouri", "MO"), ("Montana", "MT"), ("Nebraska", "NE"), ("Nevada", "NV"),
    ("New Hampshire", "NH"), ("New Jersey", "NJ"), ("New Mexico", "NM"), ("New York", "NY"),
    ("North Carolina", "NC"), ("North Dakota", "ND"), ("Ohio", "OH"), ("Oklahoma", "OK"), ("Oregon", "OR"),
    ("Pennsylvania", "PA"), ("Rhode Island", "RI"), ("South Carolina", "SC"), ("South Dakota", "SD"),
    ("Tennessee", "TN"), ("Texas", "TX"), ("Utah", "UT"), ("Vermont", "VT"), ("Virginia", "VA"),
    ("Washington", "WA"), ("West Virginia", "WV"), ("Wisconsin", "WI"), ("Wyoming", "WY"),
]


def write(path: Path, rows) -> None:
    path.write_text(json.dumps(dict(rows), indent=4, ensure_ascii=False) + "\n", encoding="utf-8")


def main() -> None:
    folder = Path(__file__).resolve().parent.parent / "resources" / "Configs"
    folder.mkdir(parents=True, exist_ok=True)
    write(folder / "CountryCodes.json", COUNTRIES)
    write(folder / "StateCodes.json", STATES)


if __name__ == "__main__":
    main()
