# The floor for this job: split each line of a Date,Description,Amount,Balance file on commas
# (no quoting rules, no detection) and print one TRNS/SPL/ENDTRNS block per row.
# Usage: awk -f iif_floor.awk statement.csv > out.iif
BEGIN {
    FS = ","; OFS = "\t"
    print "!TRNS", "DATE", "TRNSTYPE", "ACCNT", "DOCNUM", "NAME", "AMOUNT", "MEMO"
    print "!SPL", "DATE", "TRNSTYPE", "ACCNT", "DOCNUM", "CLASS", "AMOUNT", "MEMO"
    print "!ENDTRNS"
}
NR > 1 {
    amount = $3 + 0
    printf "TRNS\t\"%s\"\t\"GENERAL LEDGER\"\t\"Checking\"\t\"\"\t\"%s\"\t%.2f\t\"%s\"\n", $1, $2, amount, $2
    printf "SPL\t\"%s\"\t\"GENERAL LEDGER\"\t\"Expenses\"\t\"\"\t\"\"\t%.2f\t\"%s\"\n", $1, -amount, $2
    print "ENDTRNS"
}
