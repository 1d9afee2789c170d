region = "us-south"
name=web

count = 3
